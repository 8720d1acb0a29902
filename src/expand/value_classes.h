// The tests that classify a value text or a single shorthand term: length, digit string,
// colour, border-width keyword.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "values/color_names.h"

namespace telvo::expand {

// ("-" | digit | ".") {digit | "."} ("%" ... | unit ...), unit one of cm em in mm pt px pc in
// lower case; a bare number is no length and nothing after the unit is examined.
bool isLength(std::string_view text) noexcept;
// The same with the unit in any case.
bool isLengthInAnyCase(std::string_view text) noexcept;

// {digit}; the empty text passes.
bool isDigits(std::string_view text) noexcept;

// "rgb" ... | "#" 3 hex | "#" 6 hex | colour name, at least 3 characters after trailing white
// space is removed. Changes `text`: trailing white space is removed, and a text that reaches
// the colour-name lookup is lower-cased.
bool isColor(std::string& text);
// The same judgement of `text`, which stays as it is.
bool isColor(std::string_view text);
// Any text as isColor(std::string&) leaves it, for an observer to be told of.
std::string asColorTestLeaves(std::string_view text);
// A text that isColor(std::string_view) finds a colour as isColor(std::string&) leaves it:
// without trailing white space, and a colour name lower-cased into `name`.
using ColorNameBuffer = std::array<char, values::longestColorName>;
std::string_view colorAsStored(std::string_view text, ColorNameBuffer& name) noexcept;
// The same with "rgb" in any case, the judgement of the text lower-cased.
bool isColorInAnyCase(std::string_view text);

// "thin" | "medium" | "thick" in any case: 2, 4 or 6 pixels; 0 for any other text.
int borderWidthPixels(std::string_view text) noexcept;

}  // namespace telvo::expand
