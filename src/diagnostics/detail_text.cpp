/*
 * Turns sheet text and property ids into the strings that findings show. Byte text is widened by
 * unitsOf first and then takes the same path as UTF-16 text: quoted walks it, writes escapes
 * itself and hands the other characters to utf8Of. Both walk by characterLength, so a surrogate
 * pair stays whole even where the text is cut.
 */
#include "diagnostics/detail_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "base/text_encoding.h"
#include "base/utf8.h"

namespace telvo::diagnostics {
namespace {

constexpr std::size_t shownCharacters = 60;

constexpr bool isHighSurrogate(char16_t unit) noexcept {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool isLowSurrogate(char16_t unit) noexcept {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The characters of the text from `at`: one unit, or a surrogate pair.
std::size_t characterLength(std::u16string_view text, std::size_t at) noexcept {
    // The bound is tested before the next unit is read, so a high surrogate at the very end counts
    // as one unit.
    return at + 1 < text.size() && isHighSurrogate(text[at]) && isLowSurrogate(text[at + 1]) ? 2
                                                                                             : 1;
}

}  // namespace

std::string utf8Of(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = characterLength(text, i);
        if (length == 2) {
            // For D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            appendUtf8(out, 0x10000 + ((static_cast<char32_t>(text[i]) - 0xD800) << 10) +
                                (static_cast<char32_t>(text[i + 1]) - 0xDC00));
        } else if (isHighSurrogate(text[i]) || isLowSurrogate(text[i])) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, text[i]);
        }
        i += length;
    }
    return out;
}

std::u16string unitsOf(std::string_view text) {
    std::u16string units = toWide(text);
    // Calling pop_back on an empty string is undefined, hence the test.
    if (!units.empty()) {
        units.pop_back();
    }
    return units;
}

std::string quoted(std::u16string_view text) {
    const bool single = text.find(u'"') != std::u16string_view::npos &&
                        text.find(u'\'') == std::u16string_view::npos;
    const char quote = single ? '\'' : '"';
    std::string out(1, quote);
    std::size_t i = 0;
    // Counts characters of the input, not units or output bytes: a pair or a four-byte escape is
    // one. Text of exactly 60 characters leaves i at the end and so gets no dots.
    for (std::size_t shown = 0; i < text.size() && shown < shownCharacters; ++shown) {
        const std::size_t length = characterLength(text, i);
        const char16_t unit = text[i];
        if (unit < 0x20 || unit == 0x7F) {
            constexpr std::array<char, 16> hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                               '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
            out += "\\x";
            // The unit is at most 0x7F here, so both indexes stay below 16; 0x1F gives "1f".
            out += hex[unit >> 4];
            out += hex[unit & 0xF];
        } else if (unit == u'"' && !single) {
            out += "\\\"";
        } else {
            out += utf8Of(text.substr(i, length));
        }
        i += length;
    }
    if (i < text.size()) {
        out += "...";
    }
    out += quote;
    return out;
}

std::string quoted(std::string_view text) {
    return quoted(unitsOf(text));
}

bool isBareNumber(std::string_view text) noexcept {
    return !text.empty() && std::ranges::all_of(text, [](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == '-';
    });
}

std::string_view propertyName(css::PropertyId id) {
    const auto found = std::ranges::find(css::propertyTable, id, &css::PropertyInfo::id);
    return found != css::propertyTable.end() ? found->name : std::string_view("?");
}

}  // namespace telvo::diagnostics
