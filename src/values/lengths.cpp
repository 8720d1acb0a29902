#include "values/lengths.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

#include "values/ascii.h"
#include "values/font_vocabulary.h"

// Every build converts a length to the same twips only when each step of the arithmetic rounds
// to a double. The x87 unit keeps 80-bit intermediates, which puts a length next to a twip
// boundary (1.4px) on the other side of it.
#if FLT_EVAL_METHOD != 0
#error "lengths need every step rounded to double: on 32-bit x86, set -msse2 -mfpmath=sse"
#endif

namespace telvo::values {
namespace {

constexpr bool isNumberChar(char c) noexcept {
    return isAsciiDigit(c) || c == '.';
}

// The unit that follows a number, in any case; None for any other text.
LengthUnit unitOf(std::string_view text) {
    if (text.size() == 1) {
        return text[0] == '%' ? LengthUnit::Percent : LengthUnit::None;
    }
    if (text.size() != 2) {
        return LengthUnit::None;
    }
    // Setting the 0x20 bit lowers A..Z and turns no other byte into a..z.
    return unitOfLetters(static_cast<char>(text[0] | 0x20), static_cast<char>(text[1] | 0x20));
}

constexpr std::array<double, 16> powersOfTen{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// [-] digits [. digits], stopping at a second point; no digits read as 0. Correctly rounded,
// as the C library reads a decimal number.
double readDecimal(std::string_view text) {
    text = text.substr(0, text.find('.', text.find('.') + 1));
    double value = 0;
    const std::errc error = std::from_chars(text.data(), text.data() + text.size(), value).ec;
    if (error == std::errc::result_out_of_range) {
        // Too large for a double, or too small: the first has a digit other than 0 before the
        // point.
        const std::string_view whole = text.substr(0, text.find('.'));
        const bool large = whole.find_first_of("123456789") != std::string_view::npos;
        const double magnitude = large ? std::numeric_limits<double>::infinity() : 0.0;
        return !text.empty() && text.front() == '-' ? -magnitude : magnitude;
    }
    return error == std::errc{} ? value : 0;
}

}  // namespace

LengthValue readLength(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && !isNumberChar(text[first])) {
        ++first;
    }
    if (first == text.size()) {
        if (std::ranges::any_of(fontSizeKeywords, [text](std::string_view keyword) {
                return equalsIgnoringCase(text, keyword);
            })) {
            return {0, LengthUnit::SizeKeyword, text};
        }
        return {};
    }
    // The number ends at a second point. Up to 15 digits, whatever their place, it is read in
    // the pass that finds the run's end: the digits as a whole number and the power of ten below
    // them are both exact in a double, and one division rounds correctly, as readDecimal would.
    // Unsigned: past 15 digits the number wraps unused.
    constexpr std::size_t exactDigits = 15;
    std::uint64_t number = 0;
    std::size_t digits = 0;
    std::size_t fractionDigits = 0;
    std::size_t points = 0;
    std::size_t runEnd = first;
    for (; runEnd < text.size(); ++runEnd) {
        const char c = text[runEnd];
        if (isAsciiDigit(c)) {
            if (points < 2) {
                number = number * 10 + static_cast<unsigned char>(c - '0');
                ++digits;
                fractionDigits += points;
            }
        } else if (c == '.') {
            ++points;
        } else {
            break;
        }
    }
    if (runEnd == text.size()) {
        return {};
    }
    const bool negative = first != 0 && text[first - 1] == '-';
    double value = 0;
    if (digits != 0 && digits <= exactDigits) {
        value = static_cast<double>(number) / powersOfTen[fractionDigits];
        value = negative ? -value : value;
    } else {
        const std::size_t numberStart = negative ? first - 1 : first;
        value = readDecimal(text.substr(numberStart, runEnd - numberStart));
    }
    return {value, unitOf(text.substr(runEnd)), {}};
}

std::int32_t saturatingInt32(double value) {
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    // NaN would pass through the clamp unchanged, and converting it, or a value out of range, to
    // an integer is undefined.
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<std::int32_t>(std::clamp(std::trunc(value), low, high));
}

std::int32_t toTwips(double number, LengthUnit unit) {
    switch (unit) {
        case LengthUnit::Pt:
            return saturatingInt32(20 * number);
        case LengthUnit::Px:
            return saturatingInt32(number * 1440 / 96);
        case LengthUnit::Cm:
            // 1440 twips to an inch of 2.54 cm, with both scaled by 100 to stay whole numbers: 1
            // cm is 566.9, cut to 566.
            return saturatingInt32(number * 144000 / 254);
        case LengthUnit::Mm:
            return saturatingInt32(number * 14400 / 254);
        case LengthUnit::Pc:
            return saturatingInt32(240 * number);
        case LengthUnit::In:
            return saturatingInt32(number * 365760 / 254);
        case LengthUnit::SizeKeyword:
            // The number is an exponent here and the result is negative: 0 gives -220, and 2 gives
            // -316.8, cut to -316.
            return saturatingInt32(-220 * std::pow(1.2, number));
        default:
            return 0;
    }
}

}  // namespace telvo::values
