#include "values/parse_color.h"

#include <algorithm>
#include <array>
#include <optional>

#include "values/ascii.h"
#include "values/color_names.h"

namespace telvo::values {
namespace {

constexpr ColorRef fromChannels(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return static_cast<ColorRef>(red | green << 8 | blue << 16);
}

constexpr std::uint32_t hexValue(char c) {
    if (isAsciiDigit(c)) {
        return static_cast<std::uint32_t>(c - '0');
    }
    return static_cast<std::uint32_t>(toAsciiLower(c) - 'a' + 10);
}

// [white space] ["+" | "-"] ["0x" | "0X"] hex digits up to the first other character; no
// digit reads as 0. The text is at most six characters, so the number always fits.
std::uint32_t readHexNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isAsciiSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        i += 2;
    }
    std::uint32_t value = 0;
    for (; i < text.size() && isHexDigit(text[i]); ++i) {
        value = value * 16 + hexValue(text[i]);
    }
    return negative ? 0U - value : value;
}

// The value of each hex digit, 16 for any other byte.
constexpr auto hexDigitValues = [] {
    std::array<std::uint8_t, 256> values{};
    for (std::size_t c = 0; c < values.size(); ++c) {
        const char given = static_cast<char>(c);
        values[c] = isHexDigit(given) ? static_cast<std::uint8_t>(hexValue(given)) : 16;
    }
    return values;
}();

// The six characters after "#" hold red in bits 16-23, green in 8-15, blue in 0-7. Six hex
// digits, nearly every such text, are read as they stand; any other text as readHexNumber reads
// it.
ColorRef fromHexText(std::string_view sixDigits) {
    std::uint32_t digits = 0;
    std::uint32_t others = 0;
    for (const char c : sixDigits) {
        const std::uint8_t value = hexDigitValues[static_cast<unsigned char>(c)];
        digits = digits * 16 + (value & 0xFU);
        others |= value & 0x10U;
    }
    const std::uint32_t number = others == 0 ? digits : readHexNumber(sixDigits);
    return fromChannels(number >> 16 & 0xFFU, number >> 8 & 0xFFU, number & 0xFFU);
}

struct Cursor {
    std::string_view text;
    std::size_t at = 0;

    bool atEnd() const { return at >= text.size(); }
    char peek() const { return text[at]; }
    void skipSpace() {
        while (!atEnd() && isAsciiSpace(peek())) {
            ++at;
        }
    }
};

// A component's digits are summed exactly while they can still change the clamped result; a
// longer number saturates and decimals beyond a dozen are ignored, so nothing wraps.
constexpr std::uint64_t saturatedValue = 100'000'000'000'000'000ULL;
constexpr unsigned maxDecimals = 12;

void addDigit(std::uint64_t& value, char digit) {
    value = value < saturatedValue ? value * 10 + static_cast<std::uint64_t>(digit - '0')
                                   : saturatedValue;
}

struct ComponentRead {
    std::uint32_t value;
    bool percentMode;
    Cursor next;
};

// [white space] digits ["." digits] ["%"]; the first component's "." or "%" switches the
// percent mode on, a later one is accepted only in that mode. Some character must follow
// the digits unless a "%" ended them.
std::optional<ComponentRead> readComponent(Cursor cursor, bool first, bool percentMode) {
    cursor.skipSpace();
    if (cursor.atEnd() || !isAsciiDigit(cursor.peek())) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    std::uint64_t divisor = 100;
    for (; !cursor.atEnd() && isAsciiDigit(cursor.peek()); ++cursor.at) {
        addDigit(value, cursor.peek());
    }
    if (cursor.atEnd()) {
        return std::nullopt;
    }
    const auto percentMarkAllowed = [&] {
        if (first) {
            percentMode = true;
        }
        return percentMode;
    };
    if (cursor.peek() == '.') {
        if (!percentMarkAllowed()) {
            return std::nullopt;
        }
        ++cursor.at;
        if (cursor.atEnd() || !isAsciiDigit(cursor.peek())) {
            return std::nullopt;
        }
        for (unsigned decimals = 0; !cursor.atEnd() && isAsciiDigit(cursor.peek());
             ++cursor.at, ++decimals) {
            if (decimals < maxDecimals) {
                addDigit(value, cursor.peek());
                divisor *= 10;
            }
        }
        if (cursor.atEnd()) {
            return std::nullopt;
        }
    }
    if (cursor.peek() == '%') {
        if (!percentMarkAllowed()) {
            return std::nullopt;
        }
        ++cursor.at;
    }
    if (percentMode) {
        // A percentage of 255, rounded half up; from 100 % on the clamp below decides.
        value = value >= 100 * divisor ? 255 : (value * 255 + divisor / 2) / divisor;
    }
    return ComponentRead{static_cast<std::uint32_t>(value < 255 ? value : 255), percentMode,
                         cursor};
}

// c "," c "," c after "rgb("; nothing after the third component is examined.
ColorRef readRgbComponents(Cursor cursor) {
    std::uint32_t channels[3] = {};
    bool percentMode = false;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::optional<ComponentRead> component = readComponent(cursor, i == 0, percentMode);
        if (!component) {
            return noColor;
        }
        channels[i] = component->value;
        percentMode = component->percentMode;
        cursor = component->next;
        if (i < 2) {
            cursor.skipSpace();
            if (cursor.atEnd() || cursor.peek() != ',') {
                return noColor;
            }
            ++cursor.at;
        }
    }
    return fromChannels(channels[0], channels[1], channels[2]);
}

}  // namespace

ColorRef parseColor(std::string_view text) {
    text = withoutTrailingSpace(text);
    if (text.empty()) {
        return noColor;
    }
    if (text.front() == '#') {
        if (text.size() == 7) {
            return fromHexText(text.substr(1));
        }
        if (text.size() == 4) {
            const std::array<char, 7> doubled{'#',     text[1], text[1], text[2],
                                              text[2], text[3], text[3]};
            return parseColor(std::string_view(doubled.data(), doubled.size()));
        }
        return noColor;
    }
    // No name has a "(", and the components have no case: they are read from the text as it is.
    constexpr std::string_view rgbOpen = "rgb(";
    if (text.size() >= rgbOpen.size() &&
        equalsIgnoringCase(text.substr(0, rgbOpen.size()), rgbOpen)) {
        return readRgbComponents(Cursor{text, rgbOpen.size()});
    }
    if (text.size() > longestColorName) {
        return noColor;
    }
    // Names are letters alone: a text with anything else is none.
    std::array<char, longestColorName> lowered;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = toAsciiLower(text[i]);
        if (c < 'a' || c > 'z') {
            return noColor;
        }
        lowered[i] = c;
    }
    if (const std::string_view named = colorNames.find({lowered.data(), text.size()});
        !named.empty()) {
        return parseColor(named);
    }
    return noColor;
}

ColorRef parseColor(const char* text) {
    return text == nullptr ? noColor : parseColor(std::string_view(text));
}

}  // namespace telvo::values
