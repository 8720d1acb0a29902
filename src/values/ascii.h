// Character classes and lower-casing of the C library's default locale: ASCII only, so bytes
// 0x80 to 0xFF belong to no class and never change.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace telvo::values {

constexpr bool isAsciiDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

constexpr bool isHexDigit(char c) noexcept {
    return isAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Space, tab, line feed, vertical tab, form feed and carriage return.
constexpr bool isAsciiSpace(char c) noexcept {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr char toAsciiLower(char c) noexcept {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// True when `text` lowered is `lower`, which is in lower case.
constexpr bool equalsIgnoringCase(std::string_view text, std::string_view lower) noexcept {
    return std::ranges::equal(text, lower, {}, toAsciiLower);
}

// `text` with A..Z lowered, into `out`, which has room for it; eight bytes a step, each byte
// of a word tested for the letters at once.
inline void lowerAsciiInto(std::string_view text, char* out) noexcept {
    constexpr std::uint64_t highBits = 0x8080808080808080;
    const char* at = text.data();
    std::size_t left = text.size();
    for (; left >= 8; at += 8, out += 8, left -= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, sizeof word);
        // Seven bits of each byte plus these carry into the eighth, never into the next byte:
        // from "A" on, and from the one after "Z" on.
        const std::uint64_t low = word & ~highBits;
        const std::uint64_t fromA = low + 0x3F3F3F3F3F3F3F3F;
        const std::uint64_t pastZ = low + 0x2525252525252525;
        const std::uint64_t letters = fromA & ~pastZ & ~word & highBits;
        word |= letters >> 2;
        std::memcpy(out, &word, sizeof word);
    }
    for (; left != 0; ++at, ++out, --left) {
        *out = toAsciiLower(*at);
    }
}

constexpr std::string_view withoutTrailingSpace(std::string_view text) noexcept {
    std::size_t length = text.size();
    while (length > 0 && isAsciiSpace(text[length - 1])) {
        --length;
    }
    return text.substr(0, length);
}

}  // namespace telvo::values
