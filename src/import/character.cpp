/*
 * Writes a style's font, text decoration and colours into the character fields of the record's
 * fixed part. mapCharacter runs one step per property; a step reads its value through the
 * StyleMapping, writes the field and then sets the matching bit in charMask. A value that gives
 * nothing usable leaves both field and bit as they were. Relative font sizes differ: they become a
 * value block and touch no field.
 */
#include <algorithm>
#include <array>
#include <cstring>

#include "base/text_encoding.h"
#include "css/vocabulary_index.h"
#include "import/style_mapping.h"
#include "values/font_vocabulary.h"
#include "values/lengths.h"
#include "values/parse_color.h"

namespace telvo::import {
namespace {

namespace record = hostformat::record;
namespace charbit = record::charbit;
namespace extblock = hostformat::extblock;
namespace prop = css::prop;
namespace kw = css::kw;
namespace vocab = hostformat::vocab;

void setCharBits(hostformat::FixedPart& fixed, std::uint32_t bits) {
    // Bits are added to those already there, so each step keeps what earlier steps have set.
    fixed.set(record::charMask, fixed.get(record::charMask) | bits);
}

// family [, more families]: the first family, or the face its generic name stands for.
void mapFontFamily(StyleMapping& style) {
    if (!style.mayGive(prop::fontFamily)) {
        return;
    }
    const MappingStep step(style);
    const std::string_view value = style.value(prop::fontFamily);
    if (value.empty()) {
        return;
    }
    // Without a comma, find gives npos and substr takes the whole value; "Arial, Helvetica" gives
    // "Arial".
    const std::string_view face = values::faceForFamily(value.substr(0, value.find(',')));
    hostformat::FixedPart& fixed = style.fixed();

    const auto ansi = fixed.area(record::fontNameA);
    // Cleared first, so that a short name is followed by zeros and nothing of an earlier content
    // remains. A face longer than the area is cut to its size.
    std::ranges::fill(ansi, std::byte{0});
    std::memcpy(ansi.data(), face.data(), std::min(face.size(), ansi.size()));

    const auto wideArea = fixed.area(record::fontNameW);
    std::ranges::fill(wideArea, std::byte{0});
    // Up to the first 0 unit. Every code page keeps ASCII as it is, so that an ASCII face widens
    // byte by byte without a conversion and its string.
    if (isAscii(face)) {
        // The area is measured in bytes and a unit takes two, hence the half. "Arial" gives 5
        // units in 10 bytes, and the rest stays 0. Widening by a plain cast works because the
        // bytes are ASCII; a byte above 0x7F could be sign-extended where char is signed.
        const std::size_t units =
            std::min(face.substr(0, face.find('\0')).size(), wideArea.size() / 2);
        for (std::size_t i = 0; i < units; ++i) {
            hostformat::storeLe(wideArea.data() + 2 * i, static_cast<std::uint16_t>(face[i]));
        }
    } else {
        const std::u16string wide = toWide(face);
        // A face the code page cannot convert gives no units.
        const std::size_t units =
            std::min({std::u16string_view(wide).find(u'\0'), wide.size(), wideArea.size() / 2});
        for (std::size_t i = 0; i < units; ++i) {
            hostformat::storeLe(wideArea.data() + 2 * i, static_cast<std::uint16_t>(wide[i]));
        }
    }
    // Set for every non-empty value, even when the wide area received no units.
    setCharBits(fixed, charbit::fontName);
}

// An absolute size goes into the field as negative twips, so 12pt becomes -240. A size in em or
// percent becomes a relativeFontSize block instead and leaves the field and its bit alone.
void mapFontSize(StyleMapping& style) {
    if (!style.mayGive(prop::fontSize)) {
        return;
    }
    const MappingStep step(style);
    const std::string_view value = style.value(prop::fontSize);
    if (value.empty()) {
        return;
    }
    const values::LengthValue length = style.length(value);
    std::int32_t size = 0;
    switch (length.unit) {
        case values::LengthUnit::Pt:
        case values::LengthUnit::Px:
        case values::LengthUnit::Cm:
        case values::LengthUnit::Mm:
        case values::LengthUnit::Pc:
        case values::LengthUnit::In:
            // Negated as a double, because the lowest 32-bit integer has no positive counterpart;
            // saturatingInt32 then brings the result back into range.
            size = values::saturatingInt32(
                -static_cast<double>(values::toTwips(length.number, length.unit)));
            break;
        case values::LengthUnit::Em:
            if (length.number != 0) {
                // Em is stored in hundredths: 1.5em gives 150. The unit written with it tells this
                // from 150 percent, which is stored as 150 without scaling.
                style.appendValueBlock(extblock::relativeFontSize, extblock::hundredthsEm,
                                       values::saturatingInt32(length.number * 100));
            }
            break;
        case values::LengthUnit::Percent:
            if (length.number != 0) {
                style.appendValueBlock(extblock::relativeFontSize, extblock::percent,
                                       values::saturatingInt32(length.number));
            }
            break;
        default:
            break;
    }
    // 0 means that no absolute size was found, so a size of 0pt also leaves the field and its bit
    // untouched.
    if (size != 0) {
        style.fixed().set(record::fontSize, style.narrow<std::int16_t>(size));
        setCharBits(style.fixed(), charbit::fontSize);
    }
}

void mapFontWeight(StyleMapping& style) {
    if (!style.mayGive(prop::fontWeight)) {
        return;
    }
    const MappingStep step(style);
    // The keyword's vocabulary row supplies the code for the field; a value without a row changes
    // nothing.
    const vocab::Word* word = css::wordOf<vocab::fontWeight>(style.keyword(prop::fontWeight));
    if (word == nullptr) {
        return;
    }
    style.fixed().set(record::fontWeight, static_cast<std::int16_t>(word->code));
    setCharBits(style.fixed(), charbit::fontWeight);
}

void mapFontStyle(StyleMapping& style) {
    if (!style.mayGive(prop::fontStyle)) {
        return;
    }
    const MappingStep step(style);
    const vocab::Word* word = css::wordOf<vocab::fontStyle>(style.keyword(prop::fontStyle));
    // A word can be in the vocabulary and still not be marked as imported; it is then treated like
    // an unknown one.
    if (word == nullptr || !word->imported()) {
        return;
    }
    style.fixed().set(record::italic, static_cast<std::uint8_t>(word->code));
    setCharBits(style.fixed(), charbit::italic);
}

// word (" "+ word)*, each of none, underline or line-through; later words override earlier.
void mapTextDecoration(StyleMapping& style) {
    if (!style.mayGive(prop::textDecoration)) {
        return;
    }
    const MappingStep step(style);
    std::string_view rest = style.value(prop::textDecoration);
    hostformat::FixedPart& fixed = style.fixed();
    while (!rest.empty()) {
        const std::size_t start = rest.find_first_not_of(' ');
        // Only spaces are left, as after a trailing space.
        if (start == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(start);
        // The text now starts with something other than a space, so the word is never empty and
        // each round shortens the rest; this is what ends the loop.
        const std::string_view word = rest.substr(0, rest.find(' '));
        rest.remove_prefix(word.size());
        switch (style.keywordOf(word)) {
            case kw::none:
                // Both fields are written as 0 and both bits set, so the record states that the
                // lines are off. "underline none" ends with both off, "none underline" with
                // underline 1 and strikeout 0.
                fixed.set(record::underline, std::uint8_t{0});
                fixed.set(record::strikeout, std::uint8_t{0});
                setCharBits(fixed, charbit::underline | charbit::strikeout);
                break;
            case kw::lineThrough:
                // Only this line's own field and bit change: "line-through" alone says nothing
                // about underline.
                fixed.set(record::strikeout, std::uint8_t{1});
                setCharBits(fixed, charbit::strikeout);
                break;
            case kw::underline:
                fixed.set(record::underline, std::uint8_t{1});
                setCharBits(fixed, charbit::underline);
                break;
            // An unknown word is skipped, and the words after it still count.
            default:
                break;
        }
    }
}

// Shared by text and background colour, which differ only in property, field and bit. A value that
// reads as noColor writes nothing, so the bit stays unset.
void mapColorStep(StyleMapping& style, css::PropertyId id, hostformat::Field<std::uint32_t> field,
                  std::uint32_t bit) {
    const MappingStep step(style);
    const std::string_view value = style.value(id);
    if (value.empty()) {
        return;
    }
    const values::ColorRef color = style.colour(value);
    if (color == values::noColor) {
        return;
    }
    style.fixed().set(field, static_cast<std::uint32_t>(color));
    setCharBits(style.fixed(), bit);
}

inline void mapColor(StyleMapping& style, css::PropertyId id,
                     hostformat::Field<std::uint32_t> field, std::uint32_t bit) {
    if (style.mayGive(id)) {
        mapColorStep(style, id, field, bit);
    }
}

}  // namespace

void mapCharacter(StyleMapping& style) {
    // Has to list every property the steps below read: a style giving only a property left out
    // here would return before its step. The steps still test their own property, since one match
    // lets all of them run.
    constexpr css::PropertyMask characterProperties{
        prop::fontFamily,     prop::fontSize, prop::fontWeight,     prop::fontStyle,
        prop::textDecoration, prop::color,    prop::backgroundColor};
    if (!style.mayGive(characterProperties)) {
        return;
    }
    mapFontFamily(style);
    mapFontSize(style);
    mapFontWeight(style);
    mapFontStyle(style);
    mapTextDecoration(style);
    mapColor(style, prop::color, record::textColor, charbit::textColor);
    mapColor(style, prop::backgroundColor, record::backColor, charbit::backColor);
}

}  // namespace telvo::import
