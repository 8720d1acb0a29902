// Length values of declarations and their conversion into twips (1/20 point).
#pragma once

#include <cstdint>
#include <string_view>

namespace telvo::values {

enum class LengthUnit : std::int32_t {
    None = 0,
    Pt = 1,
    Px = 2,
    Em = 3,
    Cm = 4,
    Mm = 5,
    Pc = 6,
    In = 7,
    Percent = 8,
    SizeKeyword = 9,
};

// The unit that two letters in lower case name, "pt", "px", "cm", "mm", "pc", "in" or "em";
// None for any other pair.
constexpr LengthUnit unitOfLetters(char first, char second) noexcept {
    constexpr auto key = [](char a, char b) {
        return static_cast<unsigned>(static_cast<unsigned char>(a)) << 8 |
               static_cast<unsigned char>(b);
    };
    switch (key(first, second)) {
        case key('p', 't'):
            return LengthUnit::Pt;
        case key('p', 'x'):
            return LengthUnit::Px;
        case key('c', 'm'):
            return LengthUnit::Cm;
        case key('m', 'm'):
            return LengthUnit::Mm;
        case key('p', 'c'):
            return LengthUnit::Pc;
        case key('i', 'n'):
            return LengthUnit::In;
        case key('e', 'm'):
            return LengthUnit::Em;
        default:
            return LengthUnit::None;
    }
}

struct LengthValue {
    double number = 0;
    LengthUnit unit = LengthUnit::None;
    // For SizeKeyword, the value text as written; a view of the text read.
    std::string_view keyword;
};

// [text] [-] number unit, where number is digits and points and unit follows it directly;
// or a font-size keyword in any case. A bare number, or one followed by anything else, has no
// unit.
LengthValue readLength(std::string_view text);

// Twips, truncated toward zero and saturated to the 32-bit range; 0 for None, Em and Percent.
// Pixels count 15 twips whatever the screen.
std::int32_t toTwips(double number, LengthUnit unit);

// A number converted to 32 bits by truncation toward zero, saturated to the range.
std::int32_t saturatingInt32(double value);

}  // namespace telvo::values
