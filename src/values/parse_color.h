// Colour values as the host stores them: 0x00BBGGRR, red in the low byte.
#pragma once

#include <cstdint>
#include <string_view>

namespace telvo::values {

using ColorRef = std::int32_t;

// What parseColor gives for every text that is no colour.
inline constexpr ColorRef noColor = -1;

// "#" 6 hex | "#" 3 hex | colour name (any case) | "rgb(" c "," c "," c ..., c = digits
// ["." digits] ["%"]; trailing white space ignored, leading white space not.
ColorRef parseColor(std::string_view text);
// A null text is no colour.
ColorRef parseColor(const char* text);

}  // namespace telvo::values
