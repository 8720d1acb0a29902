/*
 * Converts 32-bit colour values to text and back, with the field deciding which values stand for
 * no colour. The low byte of a value is red and the third byte blue, the reverse of the digit
 * order in "#rrggbb", so both directions swap the two ends. Either background no-colour value is
 * written as "none", and parsing "none" for a background gives noBackColor.
 */
#include "colour_text.h"

#include <charconv>
#include <cstdio>

#include "hostformat/style_record.h"

namespace telvo::tool {
namespace {

namespace record = hostformat::record;

bool isNoColour(std::uint32_t value, ColourField field) {
    if (field == ColourField::text) {
        return value == record::noTextColor;
    }
    return value == record::noBackColor || value == record::noBackColorAlt;
}

std::optional<std::uint32_t> hexDigits(std::string_view text, std::size_t count) {
    if (text.size() != count) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    // from_chars stops at the first character that is no hex digit and still reports success, so
    // the end pointer must be checked too: "12g456" has the right length but ends after two
    // digits.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string colourText(std::uint32_t value, ColourField field) {
    if (isNoColour(value, field)) {
        return "none";
    }
    char text[16];
    // A value with any bit in its top byte does not fit six digits, so it keeps all eight and
    // parses back unchanged.
    if ((value & 0xFF000000u) != 0) {
        std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(value));
    } else {
        std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<unsigned>(value & 0xFF),
                      static_cast<unsigned>((value >> 8) & 0xFF),
                      static_cast<unsigned>((value >> 16) & 0xFF));
    }
    return text;
}

std::optional<std::uint32_t> parseColourText(std::string_view text, ColourField field) {
    if (text == "none") {
        return field == ColourField::text ? record::noTextColor : record::noBackColor;
    }
    if (text.starts_with('#')) {
        const auto rgb = hexDigits(text.substr(1), 6);
        if (!rgb) {
            return std::nullopt;
        }
        // "#ff8000" is read as 0xff8000 and becomes 0x000080ff: red moves to the low byte, green
        // stays, blue moves to the third byte.
        return ((*rgb >> 16) & 0xFF) | (*rgb & 0xFF00) | ((*rgb & 0xFF) << 16);
    }
    if (text.starts_with("0x")) {
        return hexDigits(text.substr(2), 8);
    }
    return std::nullopt;
}

}  // namespace telvo::tool
