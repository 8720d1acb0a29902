/*
 * Asks the rule's selectors in order until one matches; an empty list gives false.
 */
#include "css/rule.h"

#include <algorithm>

namespace telvo::css {

bool Rule::matches(const Selector* selector) const {
    return selector != nullptr && std::ranges::any_of(selectors_, [selector](const auto& own) {
               return own->matches(selector);
           });
}

}  // namespace telvo::css
