/*
 * Appends numbers and colours as text to a fixed 128-byte buffer. A method reserves the most it
 * may write through room, writes in place, then moves size_ past the last character.
 */
#include "export/value_text.h"

#include <charconv>
#include <cstring>
#include <stdexcept>

namespace telvo {

void ValueText::tooLong() {
    throw std::length_error("declaration value");
}

ValueText& ValueText::appendNumber(double value) {
    constexpr std::size_t longest = 32;
    char* const at = room(longest);
    size_ = static_cast<std::size_t>(
        std::to_chars(at, at + longest, value, std::chars_format::general, 6).ptr - text_.data());
    return *this;
}

ValueText& ValueText::appendTwentieths(long twentieths) {
    // Below 10000 in size the quotient has at most four digits before the point and two after
    // it, within the six significant digits, so it prints in fixed notation without rounding.
    constexpr long bound = 200000;
    if (twentieths <= -bound || twentieths >= bound) {
        return appendNumber(static_cast<double>(twentieths) / 20.0);
    }
    constexpr std::size_t longest = 16;
    char* at = room(longest);
    // The sign is written apart because the quotient can lose it: -5 / 20 is 0, yet the text must
    // be -0.25.
    if (twentieths < 0) {
        *at++ = '-';
        twentieths = -twentieths;
    }
    at = std::to_chars(at, at + longest, twentieths / 20).ptr;
    // One twentieth is five hundredths: 25 gives 1 and 25, so 1.25; 21 gives 1 and 05, so 1.05; 30
    // gives 1 and 50, so 1.5 with the last zero dropped.
    if (const long hundredths = twentieths % 20 * 5; hundredths != 0) {
        *at++ = '.';
        *at++ = static_cast<char>('0' + hundredths / 10);
        if (hundredths % 10 != 0) {
            *at++ = static_cast<char>('0' + hundredths % 10);
        }
    }
    size_ = static_cast<std::size_t>(at - text_.data());
    return *this;
}

ValueText& ValueText::appendInteger(long long value) {
    constexpr std::size_t longest = 24;
    char* const at = room(longest);
    size_ = static_cast<std::size_t>(std::to_chars(at, at + longest, value).ptr - text_.data());
    return *this;
}

ValueText& ValueText::appendColor(std::uint32_t color) {
    constexpr char digits[] = "0123456789abcdef";
    char* at = room(7);
    *at++ = '#';
    // Red lies in the lowest byte, so going up from shift 0 gives red, green, blue: 0x00FF8000
    // becomes #0080ff.
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned byte = (color >> shift) & 0xFF;
        *at++ = digits[byte >> 4];
        *at++ = digits[byte & 0xF];
    }
    size_ += 7;
    return *this;
}

}  // namespace telvo
