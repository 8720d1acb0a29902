#include <array>
#include <cstring>

#include "platform/platform.h"

// The ANSI code page of the emulation is Windows-1252. Its five undefined bytes (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map one to one to the control characters of the same value, as Windows
// does; a UTF-16 unit the code page cannot represent becomes "?".
namespace telvo::platform {
namespace {

// Unicode values of the bytes 0x80 to 0x9F; every other byte stands for itself.
constexpr std::array<char16_t, 32> highControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

constexpr char16_t toUnicode(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? highControls[byte - 0x80] : char16_t{byte};
}

// Every byte's unit, so that a conversion is one load a byte.
constexpr auto unicodeOfByte = [] {
    std::array<char16_t, 256> table{};
    for (unsigned byte = 0; byte < table.size(); ++byte) {
        table[byte] = toUnicode(static_cast<unsigned char>(byte));
    }
    return table;
}();

constexpr char fromUnicode(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
        return static_cast<char>(unit);
    }
    for (std::size_t i = 0; i < highControls.size(); ++i) {
        if (highControls[i] == unit) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

}  // namespace

std::size_t ansiToWide(std::string_view text, std::span<char16_t> out) {
    if (text.size() > out.size()) {
        return 0;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        out[i] = unicodeOfByte[static_cast<unsigned char>(text[i])];
    }
    return text.size();
}

std::size_t wideToAnsi(std::u16string_view text, std::span<char> out) {
    if (text.size() > out.size()) {
        return 0;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        out[i] = fromUnicode(text[i]);
    }
    return text.size();
}

int compareAnsi(const char* left, const char* right) {
    return std::strcmp(left, right);
}

}  // namespace telvo::platform
