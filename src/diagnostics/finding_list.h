// The findings of one analysis, each told once.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "diagnostics/import_report.h"

namespace telvo::diagnostics {

class FindingList {
  public:
    // A finding like an earlier one is the same finding, told again for another style that
    // shares the declaration.
    void add(Reason reason, std::size_t offset, Position at, std::string detail,
             std::string_view support = {}) {
        if (!seen_.emplace(reason, offset, detail).second) {
            return;
        }
        entries_.push_back({offset, {reason, at, std::move(detail), std::string(support)}});
    }

    // In order of offset; findings at one offset in the order they came.
    std::vector<Finding> take();

  private:
    struct Entry {
        std::size_t offset;
        Finding finding;
    };
    std::set<std::tuple<Reason, std::size_t, std::string>> seen_;
    std::vector<Entry> entries_;
};

}  // namespace telvo::diagnostics
