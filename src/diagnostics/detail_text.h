// Pieces of the findings' details.
#pragma once

#include <string>
#include <string_view>

#include "css/properties.h"

namespace telvo::diagnostics {

// The text in double quotes, control characters as \xNN, cut after 60 characters with "...".
std::string quoted(std::string_view text);

// Digits, "." and "-" only, at least one: a number without unit.
bool isBareNumber(std::string_view text) noexcept;

// The lower-case name of a property id; "?" for an id the table lacks.
std::string_view propertyName(css::PropertyId id);

}  // namespace telvo::diagnostics
