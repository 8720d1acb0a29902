// Lower-casing by the C library's default-locale rules: only 'A'..'Z' change; bytes 0x80 to
// 0xFF belong to no class and stay as they are.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "values/ascii.h"

namespace telvo::css {

constexpr char asciiLower(char c) noexcept {
    return values::toAsciiLower(c);
}

// Copies `text` lower-cased into `buffer` and returns the copy; `text` must fit (the callers
// have checked its length against the longest table entry).
template <std::size_t N>
constexpr std::string_view lowerCaseCopy(std::string_view text,
                                         std::array<char, N>& buffer) noexcept {
    const std::size_t length = text.size() < N ? text.size() : N;
    for (std::size_t i = 0; i < length; ++i) {
        buffer[i] = asciiLower(text[i]);
    }
    return {buffer.data(), length};
}

}  // namespace telvo::css
