/*
 * Builds number and colour texts without regard to the locale, the numbers in fixed buffers on the
 * stack.
 */
#include "export/number_format.h"

#include <array>
#include <charconv>

namespace telvo {

std::string formatNumber(double value) {
    std::array<char, 32> text;
    const auto end =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, 6)
            .ptr;
    return {text.data(), end};
}

std::string formatInteger(long long value) {
    // A 64-bit value takes at most 20 characters with its sign.
    std::array<char, 24> text;
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return {text.data(), end};
}

std::string formatColor(std::uint32_t color) {
    constexpr char digits[] = "0123456789abcdef";
    std::string text = "#";
    // Red is the lowest byte and comes out first: 0x000080FF gives #ff8000.
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned byte = (color >> shift) & 0xFF;
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}

}  // namespace telvo
