// The gate every longhand declaration passes before it is stored.
#pragma once

#include <array>
#include <string_view>

#include "css/properties.h"

namespace telvo::expand {

// True when the value is one the filter accepts for the property. The value is judged
// lower-cased and whole: a keyword must be the entire text. Shorthands and id 0 accept nothing.
bool isValidValue(css::PropertyId id, std::string_view value);

// Indexed by PropertyId: true for a longhand whose every value isValidValue turns away, and for
// the shorthands and id 0.
extern const std::array<bool, css::propertyCount + 1> acceptsNoValue;

}  // namespace telvo::expand
