/*
 * Makes the small pieces of text and the tests that the wording of findings is built from. Each
 * function works from its argument and constant tables and keeps no state.
 */
#include "diagnostics/detail_text.h"

#include <algorithm>
#include <array>

namespace telvo::diagnostics {
namespace {

constexpr std::size_t shownCharacters = 60;

}  // namespace

std::string quoted(std::string_view text) {
    std::string out = "\"";
    // The limit counts bytes of the input: an escaped one takes four characters of output.
    const std::size_t shown = std::min(text.size(), shownCharacters);
    for (std::size_t i = 0; i < shown; ++i) {
        // Where char is signed, a byte from 0x80 up would otherwise be negative and pass for a
        // control character.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            constexpr std::array<char, 16> hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                               '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
            out += "\\x";
            // High digit first: a line feed, 0x0A, becomes \x0a.
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (shown < text.size()) {
        out += "...";
    }
    out += '"';
    return out;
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
