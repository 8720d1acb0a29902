/*
 * Both overloads gather what forEachTerm visits, one as owned strings and one as views that live
 * only as long as the text behind value.
 */
#include "expand/split_terms.h"

namespace telvo::expand {

std::vector<std::string> splitTerms(std::string_view value, std::vector<std::size_t>* offsets) {
    std::vector<std::string> terms;
    forEachTerm(value, [&](std::string_view term, std::size_t offset) {
        if (offsets != nullptr) {
            offsets->push_back(offset);
        }
        terms.emplace_back(term);
    });
    return terms;
}

std::size_t splitTerms(std::string_view value, std::span<std::string_view> terms) {
    std::size_t count = 0;
    forEachTerm(value, [&](std::string_view term, std::size_t) {
        // Surplus terms are still counted: five terms with four slots fill the slots and return 5.
        if (count < terms.size()) {
            terms[count] = term;
        }
        ++count;
    });
    return count;
}

}  // namespace telvo::expand
