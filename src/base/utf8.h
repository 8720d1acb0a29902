// UTF-8 encoding of one Unicode scalar value, for text the tool, the diagnostics and the tests
// print; the module's own text is the ANSI code page and UTF-16.
#pragma once

#include <cstdint>
#include <string>

namespace telvo {

// Appends `c` as one to four UTF-8 bytes; `c` is a scalar value (no surrogate, at most U+10FFFF).
inline void appendUtf8(std::string& out, char32_t c) {
    const auto put = [&out](std::uint32_t bits) { out.push_back(static_cast<char>(bits)); };
    const auto v = static_cast<std::uint32_t>(c);
    if (v < 0x80) {
        put(v);
    } else if (v < 0x800) {
        put(0xC0 | (v >> 6));
        put(0x80 | (v & 0x3F));
    } else if (v < 0x10000) {
        put(0xE0 | (v >> 12));
        put(0x80 | ((v >> 6) & 0x3F));
        put(0x80 | (v & 0x3F));
    } else {
        put(0xF0 | (v >> 18));
        put(0x80 | ((v >> 12) & 0x3F));
        put(0x80 | ((v >> 6) & 0x3F));
        put(0x80 | (v & 0x3F));
    }
}

}  // namespace telvo
