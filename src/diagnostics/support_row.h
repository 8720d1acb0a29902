// The row of the support profile (docs/support.md, telvo-css support) that tells what the host
// receives of a property.
#pragma once

#include <string_view>

#include "css/properties.h"

namespace telvo::diagnostics {

// The property's own row, or empty when the profile lists it in none (a shorthand, a property
// without keywords that import does not map).
std::string_view supportRowOf(css::PropertyId id) noexcept;

}  // namespace telvo::diagnostics
