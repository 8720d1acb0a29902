/*
 * Turns a style's margins, sizes, position and offsets into value blocks and, for margins alone,
 * into indent and spacing fields of the fixed part. Margins are first gathered for all four sides
 * and then written, so only the deciding declaration of a side reaches the record. Sizes and
 * offsets need no gathering: each is read from its property and appended at once. Everything is
 * read and written through the StyleMapping passed in, and the order of calls and table rows is
 * the order of the blocks.
 */
#include "import/box_blocks.h"

#include <algorithm>
#include <array>
#include <optional>

#include "import/block_length.h"
#include "import/keyword_blocks.h"
#include "import/record_bits.h"

namespace telvo::import {
namespace {

namespace record = hostformat::record;
namespace parabit = record::parabit;
namespace extblock = hostformat::extblock;
namespace prop = css::prop;

// Ties a side's property to the places its margin goes: a value block, a 16-bit field and the mask
// bit set with that field. A row's index is also the side's number in mapMarginsStep.
struct MarginSide {
    css::PropertyId property;
    extblock::Id block;
    hostformat::Field<std::int16_t> field;
    std::uint32_t bit;
};

// In the order the blocks are written.
constexpr std::array<MarginSide, 4> marginSides{{
    {prop::marginLeft, extblock::marginLeft, record::leftIndent, parabit::leftIndent},
    {prop::marginTop, extblock::marginTop, record::spaceBefore, parabit::spaceBefore},
    {prop::marginRight, extblock::marginRight, record::rightIndent, parabit::rightIndent},
    {prop::marginBottom, extblock::marginBottom, record::spaceAfter, parabit::spaceAfter},
}};

constexpr auto marginProperties = propertyPositions(marginSides, &MarginSide::property);
// mapMargins tests marginMask before it calls the step. A side added to the table but not to that
// mask would be passed over in a style that gives only that side.
static_assert(marginProperties.mask == marginMask);

struct LengthBlock {
    css::PropertyId property;
    extblock::Id block;
};

constexpr LengthBlock widthBlock{prop::width, extblock::width};
constexpr LengthBlock heightBlock{prop::height, extblock::height};

constexpr std::array<LengthBlock, 4> offsetBlocks{{
    {prop::top, extblock::offsetTop},
    {prop::right, extblock::offsetRight},
    {prop::bottom, extblock::offsetBottom},
    {prop::left, extblock::offsetLeft},
}};

// Negative sizes and offsets are dropped; "auto" reads as no length and gives no block either.
void appendLengthBlockStep(StyleMapping& style, const LengthBlock& length) {
    const MappingStep step(style);
    const std::string_view value = style.value(length.property);
    if (value.empty()) {
        return;
    }
    const std::optional<BlockLength> read = blockLengthOf(style.length(value));
    // Zero passes this test, so a length read as 0 still gets its block.
    if (read && read->value >= 0) {
        style.appendValueBlock(length.block, read->unit, read->value);
    }
}

inline void appendLengthBlock(StyleMapping& style, const LengthBlock& length) {
    // Tested before the call, so that no MappingStep is opened for a property the style does not
    // give.
    if (style.mayGive(length.property)) {
        appendLengthBlockStep(style, length);
    }
}

}  // namespace

void mapMarginsStep(StyleMapping& style) {
    const MappingStep step(style);
    // The sides given in an absolute unit, bit i for side i, and their twips.
    std::array<std::int32_t, marginSides.size()> twips{};
    unsigned absolute = 0;
    const auto decide = [&](std::size_t side, std::string_view value) {
        const values::LengthValue length = style.length(value);
        if (isAbsoluteUnit(length.unit)) {
            twips[side] = values::toTwips(length.number, length.unit);
            absolute |= 1U << side;
        } else {
            // A later declaration in another unit cancels an earlier absolute one: 10pt followed
            // by auto clears the bit, and the 200 twips left in the array are not read.
            absolute &= ~(1U << side);
        }
    };
    // The last declaration of a side decides it, and the merged set holds its value.
    if (!style.observed()) {
        const css::PropertySet& properties = style.properties();
        for (std::size_t i = 0; i < marginSides.size(); ++i) {
            if (properties.has(marginSides[i].property)) {
                decide(i, properties.value(marginSides[i].property));
            }
        }
    } else {
        // Observed, each margin declaration is visited and marked as used, overridden ones
        // included, while decide keeps the outcome of the last.
        style.forEachDeclarationOf(marginProperties,
                                   [&](const css::Declaration& declaration, std::size_t side) {
                                       style.used(declaration);
                                       decide(side, declaration.value());
                                   });
    }
    if (absolute == 0) {
        return;
    }
    for (std::size_t i = 0; i < marginSides.size(); ++i) {
        if ((absolute & 1U << i) != 0) {
            // Unlike sizes and offsets, margins have no sign test, so negative twips are written
            // too.
            style.appendValueBlock(marginSides[i].block, extblock::twips, twips[i]);
        }
    }
    for (std::size_t i = 0; i < marginSides.size(); ++i) {
        if ((absolute & 1U << i) != 0) {
            // The block above took the full 32-bit twips; the field holds 16 bits, hence the
            // narrowing. The mask bit is set only for sides whose field is written here.
            style.fixed().set(marginSides[i].field, style.narrow<std::int16_t>(twips[i]));
            setParaBits(style.fixed(), marginSides[i].bit);
        }
    }
}

void appendBoxBlocksStep(StyleMapping& style) {
    appendLengthBlock(style, widthBlock);
    appendLengthBlock(style, heightBlock);
    appendKeywordCodeBlock<hostformat::vocab::position>(style, prop::position);
    for (const LengthBlock& offset : offsetBlocks) {
        appendLengthBlock(style, offset);
    }
}

}  // namespace telvo::import
