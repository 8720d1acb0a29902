#include <array>
#include <cstddef>
#include <string_view>

#include "expand/shorthands.h"
#include "expand/side_distribution.h"
#include "expand/split_terms.h"

namespace telvo::expand {

// term [term [term [term]]]: top, right, bottom, left as in the side distribution.
void expandBoxSides(css::DeclarationList& list, std::string_view value, const BoxSides& sides,
                    css::ParseObserver* observer) {
    std::array<std::string_view, 4> terms;
    const std::size_t count = splitTerms(value, terms);
    distributeOverSides(list, terms, count, sides, observer);
}

}  // namespace telvo::expand
