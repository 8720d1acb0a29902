#include "css/declarations.h"

#include <algorithm>
#include <utility>

#include "css/ascii_lower.h"

namespace telvo::css {

bool Declaration::equals(const Declaration* other) const {
    return other != nullptr && other->id_ == id_ && other->value_ == value_;
}

bool Declaration::valueIs(std::string_view text) const {
    return std::ranges::equal(value_, text,
                              [](char a, char b) { return asciiLower(a) == asciiLower(b); });
}

void Declaration::set(PropertyId id, std::string value) {
    id_ = id;
    value_ = std::move(value);
}

}  // namespace telvo::css
