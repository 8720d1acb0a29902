// CSS colours in the forms the filter does not read (alpha, hsl(), oklab(), oklch(),
// color-mix(), light-dark(), the space syntax of rgb(), names it lacks or holds with other
// values) made into "#rrggbb".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "css_tokens.h"

namespace telvo::adapt {

// sRGB, gamma-encoded; outside 0-255 for a colour beyond the gamut.
struct Rgba {
    double red = 0;  // 0-255
    double green = 0;
    double blue = 0;
    double alpha = 1;  // 0-1
};

// The colour of the tokens [begin, end): one hash, name or colour function with its
// arguments; none when they are no colour this reads.
std::optional<Rgba> readColour(const std::vector<Token>& tokens, std::size_t begin,
                               std::size_t end);

// Whether the filter reads the colour as written with the value CSS gives it: "#rgb",
// "#rrggbb", the names it holds with their values, rgb() of three integers between commas,
// and "transparent", which it reads as no colour.
bool filterReadsColour(const std::vector<Token>& tokens, std::size_t begin, std::size_t end);

// "#rrggbb" of an opaque colour, each channel clipped to the gamut as browsers paint it; a
// translucent one is composited over white first.
std::string hexOf(const Rgba& colour);

}  // namespace telvo::adapt
