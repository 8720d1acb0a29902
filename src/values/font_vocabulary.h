// The fixed word lists of fonts and borders: the face names that stand in for the generic CSS
// font families, and the font-size and border-width keywords, whose positions carry meaning.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace telvo::values {

struct GenericFontFace {
    std::string_view family;
    std::string_view face;
};

// Sorted by family.
inline constexpr std::array<GenericFontFace, 5> genericFontFaces{{
    {"cursive", "Comic Sans MS"},
    {"fantasy", "Impact"},
    {"monospace", "Courier New"},
    {"sans-serif", "Arial"},
    {"serif", "Times New Roman"},
}};

// From the smallest to the largest; "smaller" and "larger" are not among them.
inline constexpr std::array<std::string_view, 7> fontSizeKeywords{
    "xx-small",  // 0
    "x-small",   // 1
    "small",     // 2
    "medium",    // 3
    "large",     // 4
    "x-large",   // 5
    "xx-large",  // 6
};

// From the thinnest to the thickest.
inline constexpr std::array<std::string_view, 3> borderWidthKeywords{
    "thin",    // 0
    "medium",  // 1
    "thick",   // 2
};

// The face name of a generic family, compared exactly (letter case included); any other name
// is returned as it is, as a view of `family`.
std::string_view faceForFamily(std::string_view family) noexcept;

}  // namespace telvo::values
