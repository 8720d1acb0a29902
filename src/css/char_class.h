// Character classes of the C library's default locale: ASCII only, bytes 0x80 to 0xFF belong
// to no class. Beside the locale's own classes the table marks the characters that the scanner
// and the declaration-block grammar single out, so that every test is one table lookup.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace telvo::css {

namespace charClass {
// HT, LF, VT, FF, CR (0x09..0x0D) and SP.
inline constexpr std::uint8_t space = 0x01;
// 0x00..0x1F and 0x7F.
inline constexpr std::uint8_t control = 0x02;
// A..Z, a..z, 0..9.
inline constexpr std::uint8_t alnum = 0x04;
// Kept in a property name: alphanumerics, "-" and "*".
inline constexpr std::uint8_t nameChar = 0x08;
// Kept in a value: alphanumerics and # . - ( ) , " ' % /
inline constexpr std::uint8_t valueChar = 0x10;
// Characters at which the scanner has to look closer inside selector text: the ends "{" and
// ";", "@", the first characters of a comment and of "<!--", and the last of "-->".
inline constexpr std::uint8_t selectorStop = 0x20;
// The same inside block text, which ends at "}" only.
inline constexpr std::uint8_t blockStop = 0x40;
// Kept where it stands in a value: the value characters and SP.
inline constexpr std::uint8_t valueKept = 0x80;
}  // namespace charClass

namespace detail {

constexpr bool contains(const char* set, unsigned c) noexcept {
    for (; *set != '\0'; ++set) {
        if (static_cast<unsigned char>(*set) == c) {
            return true;
        }
    }
    return false;
}

constexpr std::array<std::uint8_t, 256> makeCharClasses() noexcept {
    std::array<std::uint8_t, 256> table{};
    for (unsigned c = 0; c < 0x80; ++c) {
        unsigned bits = 0;
        const bool control = c < 0x20 || c == 0x7F;
        const bool alnum =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if ((c >= 0x09 && c <= 0x0D) || c == ' ') {
            bits |= charClass::space;
        }
        if (control) {
            bits |= charClass::control;
        }
        if (alnum) {
            bits |= charClass::alnum;
        }
        if (alnum || contains("-*", c)) {
            bits |= charClass::nameChar;
        }
        if (alnum || contains("#.-(),\"'%/", c)) {
            bits |= charClass::valueChar | charClass::valueKept;
        }
        if (c == ' ') {
            bits |= charClass::valueKept;
        }
        if (contains("{;@/<>", c)) {
            bits |= charClass::selectorStop;
        }
        if (contains("}/<>", c)) {
            bits |= charClass::blockStop;
        }
        table[c] = static_cast<std::uint8_t>(bits);
    }
    return table;
}

}  // namespace detail

inline constexpr std::array<std::uint8_t, 256> charClasses = detail::makeCharClasses();

constexpr bool hasClass(char c, std::uint8_t classes) noexcept {
    return (charClasses[static_cast<unsigned char>(c)] & classes) != 0;
}

constexpr bool isSpace(char c) noexcept {
    return hasClass(c, charClass::space);
}

constexpr bool isControl(char c) noexcept {
    return hasClass(c, charClass::control);
}

constexpr bool isAlnum(char c) noexcept {
    return hasClass(c, charClass::alnum);
}

}  // namespace telvo::css
