/*
 * Sorts the findings only when they are taken, since add keeps them in the order they arrive.
 */
#include "diagnostics/finding_list.h"

#include <algorithm>

namespace telvo::diagnostics {

std::vector<Finding> FindingList::take() {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.offset < b.offset; });
    std::vector<Finding> findings;
    findings.reserve(entries_.size());
    for (Entry& entry : entries_) {
        findings.push_back(std::move(entry.finding));
    }
    entries_.clear();
    // With the keys gone too, a finding told before can be added again.
    seen_.clear();
    return findings;
}

}  // namespace telvo::diagnostics
