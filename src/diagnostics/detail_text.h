// Pieces of the findings' details, which are UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "css/properties.h"

namespace telvo::diagnostics {

// Text of the parse (in the ANSI code page) in quotes, as UTF-8: control characters as \xNN, cut
// after 60 characters with "...". The quotes are single ones when the text holds a double quote
// and no single one, so that a quoted CSS string reads as written.
std::string quoted(std::string_view text);
// The same for text as the sheet wrote it, in UTF-16.
std::string quoted(std::u16string_view text);

// UTF-16 text as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf8Of(std::u16string_view text);
// Text in the ANSI code page as UTF-16, without the conversion's terminator.
std::u16string unitsOf(std::string_view text);

// Digits, "." and "-" only, at least one: a number without unit.
bool isBareNumber(std::string_view text) noexcept;

// The lower-case name of a property id; "?" for an id the table lacks.
std::string_view propertyName(css::PropertyId id);

}  // namespace telvo::diagnostics
