/*
 * Matches selectors through the virtual name(), so a DotSelector compares its full text.
 */
#include "css/selectors.h"

namespace telvo::css {

bool SimpleSelector::matches(const Selector* other) const {
    return other != nullptr && other->name() == name();
}

}  // namespace telvo::css
