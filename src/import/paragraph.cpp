/*
 * Maps the paragraph properties of a style to fields of the record's fixed part, and to extension
 * blocks for what the fields cannot hold. A step leaves early when the style lacks its property or
 * the value cannot be read, so that field and mask bit stay untouched together. Alignment and the
 * keep flags share the field paraFlags, and each replaces its own bits alone. mapParagraph runs
 * the steps and leaves some of them out for table-like styles.
 */
#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string_view>

#include "import/block_length.h"
#include "import/borders.h"
#include "import/box_blocks.h"
#include "import/keyword_blocks.h"
#include "import/record_bits.h"
#include "import/saturate.h"
#include "import/style_mapping.h"
#include "values/ascii.h"

namespace telvo::import {
namespace {

namespace record = hostformat::record;
namespace paraflag = record::paraflag;
namespace parabit = record::parabit;
namespace extblock = hostformat::extblock;
namespace prop = css::prop;
namespace vocab = hostformat::vocab;

// widows and orphans when not given.
constexpr std::int32_t defaultLines = 2;
constexpr std::uint16_t singleSpacing = 100;
// The height in twips or the percentage below the exact flag.
constexpr std::int32_t lineSpacingValueMax = record::lineSpacingExact - 1;

void mapAlignment(StyleMapping& style) {
    if (!style.mayGive(prop::textAlign)) {
        return;
    }
    const MappingStep step(style);
    const vocab::Word* found = css::wordOf<vocab::textAlign>(style.keyword(prop::textAlign));
    if (found == nullptr) {
        return;
    }
    hostformat::FixedPart& fixed = style.fixed();
    const auto flags = fixed.get(record::paraFlags);
    // Clears the old alignment before adding the new code and keeps the remaining flags of the
    // shared field.
    fixed.set(record::paraFlags,
              static_cast<std::uint16_t>((flags & ~paraflag::alignMask) |
                                         static_cast<std::uint16_t>(found->code)));
    setParaBits(fixed, parabit::alignment);
}

// [white space] [sign] digits, up to the first other character; no digits read as 0. Saturated
// to 32 bits.
std::int32_t readInteger(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && values::isAsciiSpace(text[at])) {
        ++at;
    }
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        ++at;
    }
    // The limit is 2147483648, one above the 32-bit maximum, so that -2147483648 can still be
    // reached; a positive value that large saturates to 2147483647. Capping at each digit keeps
    // the 64-bit value from overflowing, however many digits follow.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t value = 0;
    for (; at < text.size() && values::isAsciiDigit(text[at]); ++at) {
        value = std::min(value * 10 + (text[at] - '0'), limit);
    }
    return saturateTo<std::int32_t>(negative ? -value : value);
}

std::int32_t linesOf(const StyleMapping& style, css::PropertyId id) {
    const std::string_view value = style.value(id);
    // Only a missing property gives the default of 2. A value without leading digits, such as
    // "auto", reads as 0.
    return value.empty() ? defaultLines : readInteger(value);
}

// The paragraph flag the property's keyword sets; 0 for none.
template <const vocab::Vocabulary& V>
std::uint16_t paragraphFlag(const StyleMapping& style, css::PropertyId property) {
    const vocab::Word* word = css::wordOf<V>(style.keyword(property));
    return word != nullptr ? static_cast<std::uint16_t>(word->detail) : std::uint16_t{0};
}

// Two, three and four lines have a flag each. Larger counts share the flag for four; 1, 0 and
// negative counts set none.
std::uint16_t widowControl(std::int32_t lines) {
    if (lines <= 1) {
        return 0;
    }
    if (lines == 2) {
        return paraflag::widowControl2;
    }
    return lines == 3 ? paraflag::widowControl3 : paraflag::widowControl4;
}

// Without any of them the flags are those of the default widows and orphans.
constexpr css::PropertyMask keepProperties{prop::pageBreakInside, prop::pageBreakAfter,
                                           prop::pageBreakBefore, prop::widows, prop::orphans};

void mapKeepFlags(StyleMapping& style) {
    // The step starts before the test of the set, unlike its neighbours, because a style that
    // gives none of these properties still gets the default flags.
    const MappingStep step(style);
    std::uint16_t bits = widowControl(defaultLines);
    if (style.mayGive(keepProperties)) {
        bits = paragraphFlag<vocab::pageBreakInside>(style, prop::pageBreakInside) |
               paragraphFlag<vocab::pageBreakAfter>(style, prop::pageBreakAfter) |
               paragraphFlag<vocab::pageBreakBefore>(style, prop::pageBreakBefore);
        // The larger count wins, and a missing one counts as 2. Widows of 3 alone give max(3, 2) =
        // 3, while widows of 1 alone still give 2: both must be given as 1 or less to switch the
        // control off.
        bits |= widowControl(std::max(linesOf(style, prop::widows), linesOf(style, prop::orphans)));
    }
    if (bits == 0) {
        return;
    }
    hostformat::FixedPart& fixed = style.fixed();
    const auto flags = fixed.get(record::paraFlags);
    // Keeps the alignment bits, which mapAlignment may have set just before, and replaces all the
    // others.
    fixed.set(record::paraFlags, static_cast<std::uint16_t>((flags & paraflag::alignMask) | bits));
    setParaBits(fixed, parabit::paraFlags);
}

bool isNormal(std::string_view value) {
    constexpr std::string_view normal = "normal";
    // The comparison covers the lengths too, so "normal" with a space after it does not match and
    // is read as a length instead.
    return std::ranges::equal(value, normal, {}, values::toAsciiLower);
}

// "normal" in any case is single spacing; em and percentages are relative to it, absolute
// lengths exact.
void mapLineHeight(StyleMapping& style) {
    if (!style.mayGive(prop::lineHeight)) {
        return;
    }
    const MappingStep step(style);
    const std::string_view value = style.value(prop::lineHeight);
    if (value.empty()) {
        return;
    }
    std::uint16_t spacing = singleSpacing;
    if (!isNormal(value)) {
        const std::optional<BlockLength> length = blockLengthOf(style.length(value));
        if (!length) {
            return;
        }
        // The upper bound keeps the number clear of the exact flag, which tells twips from a
        // percentage; a value running into that bit would change its meaning. Negative heights
        // become 0.
        const auto bits =
            static_cast<std::uint16_t>(style.clamp(length->value, 0, lineSpacingValueMax));
        spacing = length->unit == extblock::twips
                      ? static_cast<std::uint16_t>(bits | record::lineSpacingExact)
                      : bits;
    }
    style.fixed().set(record::lineSpacing, spacing);
    setParaBits(style.fixed(), parabit::lineSpacing);
}

// An absolute indent goes to the field; em and percentages only to a block.
void mapFirstIndent(StyleMapping& style) {
    if (!style.mayGive(prop::textIndent)) {
        return;
    }
    const MappingStep step(style);
    const std::string_view value = style.value(prop::textIndent);
    if (value.empty()) {
        return;
    }
    const std::optional<BlockLength> length = blockLengthOf(style.length(value));
    if (!length) {
        return;
    }
    if (length->unit == extblock::twips) {
        // Saturates to the signed 16-bit field: 40000 twips are stored as 32767, and negative
        // indents are kept down to -32768.
        style.fixed().set(record::firstIndent, style.narrow<std::int16_t>(length->value));
        setParaBits(style.fixed(), parabit::firstIndent);
    } else {
        style.appendValueBlock(extblock::relativeIndent, length->unit, length->value);
    }
}

// One width and one line for all sides; border colours have no place in a paragraph.
void mapParagraphBorders(StyleMapping& style) {
    if (!style.mayGive(borderLonghandMask)) {
        return;
    }
    const MappingStep step(style);
    const BorderSummary borders = aggregateBorders(style);
    if (!borders.present) {
        return;
    }
    hostformat::FixedPart& fixed = style.fixed();
    fixed.set(record::borderWidth, style.narrow<std::uint16_t>(borders.commonWidth));
    setParaBits(fixed, parabit::borderWidth);
    // A common width of 0 is still written and marked, but the border flags are then left alone.
    if (borders.commonWidth != 0) {
        fixed.set(record::borderFlags, static_cast<std::uint16_t>(borders.flags));
        setParaBits(fixed, parabit::borderFlags);
    }
}

}  // namespace

void mapParagraph(StyleMapping& style) {
    mapAlignment(style);
    mapKeepFlags(style);
    mapLineHeight(style);
    // For table-like styles the table step has already put borders in its payload and appended
    // margins and box blocks; running these again would append them twice. Their text-indent is
    // not mapped at all.
    if (!style.tableLike) {
        mapFirstIndent(style);
        mapParagraphBorders(style);
        mapMargins(style);
        appendBoxBlocks(style);
    }
    // Table-like styles got a float block from the table step already; the host receives it
    // a second time here.
    appendFloatBlock(style);
    appendKeywordCodeBlock<vocab::whiteSpace>(style, prop::whiteSpace);
}

}  // namespace telvo::import
