#include "expand/shorthands.h"
#include "expand/side_distribution.h"
#include "expand/split_terms.h"

namespace telvo::expand {

// term [term [term [term]]]: top, right, bottom, left as in the side distribution.
void expandBoxSides(css::DeclarationList& list, std::string_view value, const BoxSides& sides,
                    css::ParseObserver* observer) {
    distributeOverSides(list, splitTerms(value), sides, observer);
}

}  // namespace telvo::expand
