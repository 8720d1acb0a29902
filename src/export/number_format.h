// Number and colour texts of exported declarations.
#pragma once

#include <cstdint>
#include <string>

namespace telvo {

// As a double prints on a text stream by default: at most 6 significant digits, fixed notation
// unless the exponent is below -4 or 6 or above, no trailing zeros or point (12, 10.5, 1e+06).
std::string formatNumber(double value);

std::string formatInteger(long long value);

// "#rrggbb" in lower case from a 0x00BBGGRR colour; the top byte is ignored.
std::string formatColor(std::uint32_t color);

}  // namespace telvo
