/*
 * Compares declarations by their text and replaces their contents in place.
 */
#include "css/declarations.h"

#include <algorithm>

#include "css/ascii_lower.h"

namespace telvo::css {

bool Declaration::equals(const Declaration* other) const {
    return other != nullptr && other->id_ == id_ && other->value() == value();
}

bool Declaration::valueIs(std::string_view text) const {
    return std::ranges::equal(value(), text,
                              [](char a, char b) { return asciiLower(a) == asciiLower(b); });
}

void Declaration::set(PropertyId id, std::string_view value) {
    id_ = id;
    // The heap copy is complete before the old text is released, so `value` may view this
    // declaration's own text.
    value_ = ModelText(value);
}

}  // namespace telvo::css
