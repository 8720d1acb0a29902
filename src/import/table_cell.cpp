/*
 * Collects borders, background, vertical alignment and paddings in a local copy of the display
 * block, then appends its payload in one piece. A mask gathers which fields the style really gave.
 * Margins, box blocks and the float block follow as separate appends, so the payload has to be
 * complete before they run.
 */
#include <algorithm>
#include <array>
#include <concepts>
#include <span>

#include "css/vocabulary_index.h"
#include "import/borders.h"
#include "import/box_blocks.h"
#include "import/style_mapping.h"
#include "values/parse_color.h"

namespace telvo::import {
namespace {

namespace record = hostformat::record;
namespace table = hostformat::extblock::table;
namespace prop = css::prop;

// Left and right; top and bottom start at 0.
constexpr std::uint16_t defaultSidePadding = 30;

// The payload of the display block: its fields lie at their offsets in the whole block, whose
// first bytes the driver has written already.
class TablePayload {
  public:
    // These defaults are written without mask bits: the fields hold usable values but do not count
    // as given by the style. The add functions overwrite them later.
    TablePayload() {
        set(table::padding(leftSide), defaultSidePadding);
        set(table::padding(rightSide), defaultSidePadding);
        set(table::backColor, record::noBackColor);
    }

    // The value must have exactly the field's type, so a caller has to narrow or cast before the
    // call; a plain int for a 16-bit field does not compile.
    template <std::integral T, std::integral V>
    requires std::same_as<T, V>
    void set(hostformat::Field<T> field, V value, std::uint32_t maskBit = 0) {
        hostformat::write(block_.data(), field, value);
        mask_ |= maskBit;
    }
    void addMask(std::uint32_t bits) { mask_ |= bits; }

    // The mask reaches the block only here, so this comes after the last set or addMask. The span
    // points into this object, which must outlive its use.
    std::span<const std::byte> bytes() {
        hostformat::write(block_.data(), table::mask, mask_);
        return std::span(block_).subspan(table::payloadOffset);
    }

  private:
    std::array<std::byte, table::size> block_{};
    std::uint32_t mask_ = 0;
};

void addBorders(const StyleMapping& style, TablePayload& payload) {
    const BorderSummary borders = aggregateBorders(style);
    if (!borders.present) {
        return;
    }
    // The declared bits go in together, which is why the widths below are set without a mask bit.
    // Colours have a mask of their own and add their bit one by one.
    payload.addMask(borders.declaredMask);
    for (std::size_t side = 0; side < sideCount; ++side) {
        if ((borders.declaredMask & table::maskbit::borderWidth(side)) != 0) {
            payload.set(table::borderWidth(side),
                        style.narrow<std::uint16_t>(borders.widths[side]));
        }
        if ((borders.colourMask & table::maskbit::borderColor(side)) != 0) {
            payload.set(table::borderColor(side), static_cast<std::uint32_t>(borders.colours[side]),
                        table::maskbit::borderColor(side));
        }
    }
}

void addBackground(const StyleMapping& style, TablePayload& payload) {
    if (!style.mayGive(prop::backgroundColor)) {
        return;
    }
    const values::ColorRef colour = style.colour(style.value(prop::backgroundColor));
    // Without a readable colour the constructor's noBackColor stays, unmarked.
    if (colour != values::noColor) {
        payload.set(table::backColor, static_cast<std::uint32_t>(colour),
                    table::maskbit::backColor);
    }
}

void addVerticalAlignment(const StyleMapping& style, TablePayload& payload) {
    if (!style.mayGive(prop::verticalAlign)) {
        return;
    }
    const hostformat::vocab::Word* word =
        css::wordOf<hostformat::vocab::verticalAlign>(style.keyword(prop::verticalAlign));
    if (word != nullptr && word->imported()) {
        payload.set(table::verticalAlign, static_cast<std::uint8_t>(word->code),
                    table::maskbit::verticalAlign);
    }
}

void addPaddings(const StyleMapping& style, TablePayload& payload) {
    const Paddings paddings = readPadding(style);
    if (!paddings.given) {
        return;
    }
    for (std::size_t side = 0; side < sideCount; ++side) {
        // A negative side is skipped and keeps its default. With 100 for the left side alone, left
        // becomes 100 and is marked, while right stays at 30, unmarked.
        if (paddings.sides[side] >= 0) {
            payload.set(table::padding(side), style.narrow<std::uint16_t>(paddings.sides[side]),
                        table::maskbit::padding(side));
        }
    }
}

}  // namespace

void mapTableCell(StyleMapping& style) {
    {
        // The inner scope ends this step right after the append, so that an observer is told of
        // the payload by itself, before the helpers below add their blocks.
        const MappingStep step(style);
        TablePayload payload;
        addBorders(style, payload);
        addBackground(style, payload);
        addVerticalAlignment(style, payload);
        addPaddings(style, payload);
        style.appendBytes(payload.bytes());
    }
    mapMargins(style);
    appendBoxBlocks(style);
    appendFloatBlock(style);
}

}  // namespace telvo::import
