// Character classes and lower-casing of the C library's default locale: ASCII only, so bytes
// 0x80 to 0xFF belong to no class and never change.
#pragma once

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

constexpr std::string_view withoutTrailingSpace(std::string_view text) noexcept {
    std::size_t length = text.size();
    while (length > 0 && isAsciiSpace(text[length - 1])) {
        --length;
    }
    return text.substr(0, length);
}

}  // namespace telvo::values
