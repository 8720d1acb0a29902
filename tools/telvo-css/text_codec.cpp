/*
 * Converts text between UTF-8, UTF-16 and Windows-1252, and folds it to a plain lower-case form
 * for matching. UTF-16 is the form in the middle: the conversion of a face name and the folding
 * both pass through it. utf8ToUtf16 and utf16ToWindows1252 return nothing when the input does not
 * fit, and matchingForm uses that refusal to decide how to read its bytes.
 */
#include "text_codec.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "base/utf8.h"
#include "platform/windows_1252.h"

namespace telvo::tool {
namespace {

// Written by utf16ToUtf8 for a surrogate without its partner, which has no UTF-8 form.
constexpr char32_t replacement = 0xFFFD;

// The plain letters of U+00C0 to U+00FF; an empty row for the two signs among them.
constexpr std::array<std::u16string_view, 64> latin1Letters{
    u"a", u"a", u"a", u"a", u"a",  u"a",  u"ae", u"c", u"e", u"e", u"e",  u"e", u"i",
    u"i", u"i", u"i", u"d", u"n",  u"o",  u"o",  u"o", u"o", u"o", u"",   u"o", u"u",
    u"u", u"u", u"u", u"y", u"th", u"ss", u"a",  u"a", u"a", u"a", u"a",  u"a", u"ae",
    u"c", u"e", u"e", u"e", u"e",  u"i",  u"i",  u"i", u"i", u"d", u"n",  u"o", u"o",
    u"o", u"o", u"o", u"",  u"o",  u"u",  u"u",  u"u", u"u", u"y", u"th", u"y",
};

// The letters Windows-1252 holds beyond Latin-1.
struct PlainLetters {
    char16_t unit;
    std::u16string_view letters;
};
constexpr std::array<PlainLetters, 8> codePageLetters{{
    {u'\u0152', u"oe"},
    {u'\u0153', u"oe"},
    {u'\u0160', u"s"},
    {u'\u0161', u"s"},
    {u'\u0178', u"y"},
    {u'\u017D', u"z"},
    {u'\u017E', u"z"},
    {u'\u0192', u"f"},
}};

// Appends the folded form of one UTF-16 unit, which may be longer than the unit: U+00DF becomes
// "ss". A unit that no case covers is kept as it is.
void appendMatchingForm(std::u16string& out, char16_t unit) {
    if (unit >= u'A' && unit <= u'Z') {
        out.push_back(static_cast<char16_t>(unit - u'A' + u'a'));
        return;
    }
    // U+00C9 finds row 9, "e". The empty rows of U+00D7 and U+00F7 fail the test, so those signs
    // fall through and stay themselves.
    if (unit >= 0xC0 && unit <= 0xFF && !latin1Letters[unit - 0xC0].empty()) {
        out += latin1Letters[unit - 0xC0];
        return;
    }
    const auto found = std::ranges::find(codePageLetters, unit, &PlainLetters::unit);
    if (found != codePageLetters.end()) {
        out += found->letters;
        return;
    }
    out.push_back(unit);
}

}  // namespace

std::u16string matchingForm(std::string_view utf8) {
    const std::optional<std::u16string> units = utf8ToUtf16(utf8);
    // Bytes that are not valid UTF-8 are read as Windows-1252. "caf" followed by the single byte
    // 0xE9 fails as UTF-8, is then read as "café" and folds to "cafe", the same as its UTF-8
    // spelling.
    const std::u16string wide = units ? *units : windows1252ToUtf16(utf8);
    std::u16string out;
    out.reserve(wide.size());
    for (const char16_t unit : wide) {
        appendMatchingForm(out, unit);
    }
    return out;
}

std::optional<std::u16string> utf8ToUtf16(std::string_view text) {
    std::u16string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07u;
        } else {
            // A continuation byte in lead position, or a byte from 0xF8 up, cannot start a
            // character; the whole text is refused, not just the byte.
            return std::nullopt;
        }
        // Has to come before the loop, which reads up to text[i + length - 1].
        if (text.size() - i < length) {
            return std::nullopt;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 through 0x82 to 0x20AC.
            c = (c << 6) | (next & 0x3Fu);
        }
        // The smallest code point that needs each length, indexed by length; index 0 is never
        // used. It refuses overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes
        // require. Surrogates and values above 0x10FFFF are refused too.
        constexpr std::array<char32_t, 5> smallest{0, 0, 0x80, 0x800, 0x10000};
        if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return std::nullopt;
        }
        // Beyond 16 bits a code point becomes a surrogate pair: U+1F600 leaves v = 0xF600, which
        // gives 0xD83D and 0xDE00.
        if (c >= 0x10000) {
            const char32_t v = c - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
        i += length;
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // The bounds test comes before text[i + 1] is read, so a high surrogate at the very end
        // falls to the replacement branch.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                                (static_cast<char32_t>(text[i + 1]) - 0xDC00));
            // The low half is already used; without this step it would be written again as a
            // replacement character.
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(out, replacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

std::optional<std::string> utf16ToWindows1252(std::u16string_view text) {
    std::string out;
    for (const char16_t unit : text) {
        // One unit the code page lacks refuses the whole text, so a caller never gets a partial
        // conversion.
        if (!platform::windows1252::holds(unit)) {
            return std::nullopt;
        }
        out.push_back(platform::windows1252::toByte(unit));
    }
    return out;
}

std::string utf16ToCodePage(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char16_t unit : text) {
        // Unlike utf16ToWindows1252 this does not ask holds first and cannot refuse. It writes one
        // byte a unit, so a surrogate pair takes two bytes.
        out.push_back(platform::windows1252::toByte(unit));
    }
    return out;
}

std::u16string windows1252ToUtf16(std::string_view text) {
    std::u16string out;
    for (const char byte : text) {
        out.push_back(platform::windows1252::toUnit(byte));
    }
    return out;
}

std::string ansiFaceName(std::span<const std::byte> area) {
    std::string face;
    for (const std::byte b : area) {
        // The name ends at the first zero byte and what follows is ignored; an area without one is
        // used to its end, so no terminator is needed.
        if (b == std::byte{0}) {
            break;
        }
        face.push_back(static_cast<char>(b));
    }
    return utf16ToUtf8(windows1252ToUtf16(face));
}

}  // namespace telvo::tool
