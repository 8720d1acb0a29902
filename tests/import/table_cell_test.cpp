/*
 * Checks the table payload that a td rule gets: border widths and colours, paddings, background
 * and vertical alignment, plus the mask telling which of them the sheet set. cell imports the
 * declarations, tableOf takes the payload out of the decoded record, and arrays of four run left,
 * top, right, bottom. The mask has a bit per side for widths from 0x1, paddings from 0x10 and
 * colours from 0x100, then 0x1000 for the background and 0x2000 for the alignment.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "import_fixture.h"

namespace telvo::test {
namespace {

namespace record = hostformat::record;
namespace table = hostformat::extblock::table;
using Sides = std::array<std::uint16_t, 4>;

DecodedRecord cell(std::string_view declarations) {
    return importStyle("td { " + std::string(declarations) + " }");
}

TEST(TableCellImport, BorderPropertiesWithoutDisplayMakeATableCell) {
    const DecodedRecord r =
        cell("border-left-width: 1px; border-left-style: solid; border-left-color: red");
    // front() needs at least one block, so a failure has to end the test here.
    ASSERT_FALSE(r.blocks.empty());
    EXPECT_EQ(r.blocks.front().value, 19);
    const TableBlock t = tableOf(r);
    EXPECT_EQ(t.widths(), (Sides{15, 0, 0, 0}));
    // Red sits in the lowest byte of a stored colour; a side without a colour reads 0.
    EXPECT_EQ(t.get(table::borderColor(0)), 0x000000FFu);
    EXPECT_EQ(t.get(table::borderColor(1)), 0u);
    // 30 on the left and right is the default padding, present without a mask bit, so 0x101 is
    // just the left width and the left colour.
    EXPECT_EQ(t.paddings(), (Sides{30, 0, 30, 0}));
    EXPECT_EQ(t.get(table::backColor), record::noBackColor);
    EXPECT_EQ(t.get(table::verticalAlign), 0);
    EXPECT_EQ(t.mask(), 0x101u);
    // Table cells keep their borders out of the paragraph fields.
    EXPECT_EQ(r.fixed.get(record::borderFlags), 0);
    EXPECT_EQ(r.fixed.get(record::paraMask) & record::parabit::borderWidth, 0u);
}

TEST(TableCellImport, EveryTableDisplayGetsThePayload) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"table", 11}, {"inline-table", 12}, {"table-row", 16}, {"table-cell", 19}};
    for (const auto& [display, code] : cases) {
        const DecodedRecord r = cell(std::string("display: ") + display);
        ASSERT_EQ(r.blocks.size(), 1u) << display;
        EXPECT_EQ(r.blocks.front().value, code) << display;
        const TableBlock t = tableOf(r);
        EXPECT_EQ(t.paddings(), (Sides{30, 0, 30, 0})) << display;
        EXPECT_EQ(t.mask(), 0u) << display;
    }
}

struct PayloadCase {
    const char* css;
    Sides widths;
    Sides paddings;
    std::uint32_t mask;
};

TEST(TableCellImport, BorderWidthsAndPaddings) {
    // A percentage, em or negative padding leaves the default and a clear bit, even after an
    // earlier 1pt. A padding of 0 is stored and marked, so 0x90 is left 0x10 with bottom 0x80.
    // 5000in would be 7200000 and stops at 0xFFFF.
    const PayloadCase cases[] = {
        {"padding-top: 5pt", {}, {30, 100, 30, 0}, 0x20},
        {"padding-left: 10%", {}, {30, 0, 30, 0}, 0},
        {"padding-top: 5pt; padding-left: 10%", {}, {30, 100, 30, 0}, 0x20},
        {"padding-left: 0px; padding-bottom: 1in", {}, {0, 0, 30, 1440}, 0x90},
        {"padding-right: -2px", {}, {30, 0, 30, 0}, 0},
        {"padding-right: 1pt; padding-right: 2em", {}, {30, 0, 30, 0}, 0},
        {"padding-left: 5000in", {}, {0xFFFF, 0, 30, 0}, 0x10},
        // Any side with a width makes every declared side store its width: 0 without a line,
        // and 0 for a side given by its style alone.
        {"border-top-style: none", {0, 0, 0, 0}, {30, 0, 30, 0}, 0x2},
        {"border-left-width: 2px; border-left-style: solid; border-top-style: solid",
         {30, 0, 0, 0},
         {30, 0, 30, 0},
         0x3},
        {"border-left-width: -2px; border-left-style: solid; border-top-width: 1px",
         {0, 0, 0, 0},
         {30, 0, 30, 0},
         0x3},
        {"border-right-width: 3pt; border-right-style: double; border-bottom-width: thick",
         {0, 0, 60, 0},
         {30, 0, 30, 0},
         0xC},
        {"border-left-style: solid", {}, {30, 0, 30, 0}, 0},
        {"border-bottom-width: 5000in; border-bottom-style: solid",
         {0, 0, 0, 0xFFFF},
         {30, 0, 30, 0},
         0x8},
    };
    for (const PayloadCase& c : cases) {
        const TableBlock t = tableOf(cell(c.css));
        EXPECT_EQ(t.widths(), c.widths) << c.css;
        EXPECT_EQ(t.paddings(), c.paddings) << c.css;
        EXPECT_EQ(t.mask(), c.mask) << c.css;
    }
}

TEST(TableCellImport, BorderColoursOnlyWithAGivenSide) {
    // With a colour as the only border property, neither the colour nor its bit is written, yet
    // the cell still gets a payload.
    const DecodedRecord alone = cell("border-left-color: red");
    EXPECT_EQ(tableOf(alone).get(table::borderColor(0)), 0u);
    EXPECT_EQ(tableOf(alone).mask(), 0u);

    // The top width brings in the bottom colour as well, though that side has no width of its own.
    // An unreadable colour is stored as all ones and still marked, with 0x800 here.
    const TableBlock unreadable =
        tableOf(cell("border-bottom-color: rgbx; border-top-width: 1px; border-top-color: #00f"));
    EXPECT_EQ(unreadable.get(table::borderColor(3)), 0xFFFFFFFFu);
    EXPECT_EQ(unreadable.get(table::borderColor(1)), 0x00FF0000u);
    EXPECT_EQ(unreadable.mask(), 0x2u | 0x200u | 0x800u);
}

struct CellCase {
    const char* css;
    std::uint32_t backColor;
    std::uint8_t verticalAlign;
    std::uint32_t mask;
};

TEST(TableCellImport, BackgroundAndVerticalAlignment) {
    // top and text-top both read 0; only the 0x2000 bit tells a given top from a keyword that
    // isn't taken up. transparent likewise reads as no background, with its bit clear.
    const CellCase cases[] = {
        {"display: table-cell; background-color: #ff0", 0x0000FFFF, 0, 0x1000},
        {"display: table-cell; background-color: transparent", record::noBackColor, 0, 0},
        {"vertical-align: top", record::noBackColor, 0, 0x2000},
        {"vertical-align: middle", record::noBackColor, 1, 0x2000},
        {"vertical-align: bottom", record::noBackColor, 2, 0x2000},
        {"vertical-align: text-top", record::noBackColor, 0, 0},
        {"vertical-align: Middle", record::noBackColor, 0, 0},
    };
    for (const CellCase& c : cases) {
        const TableBlock t = tableOf(cell(c.css));
        EXPECT_EQ(t.get(table::backColor), c.backColor) << c.css;
        EXPECT_EQ(t.get(table::verticalAlign), c.verticalAlign) << c.css;
        EXPECT_EQ(t.mask(), c.mask) << c.css;
    }
}

TEST(TableCellImport, MarginsAndBoxBlocksFollowThePayload) {
    const DecodedRecord r =
        cell("display: table; margin-left: 100in; width: 50%; height: auto; left: 1pt");
    // The payload block, code 1 with display value 11, comes first, then margin, width and offset;
    // the auto height adds nothing. The margin block keeps 144000 where the 16-bit field stops at
    // 32767.
    EXPECT_EQ(blockContents(r),
              (std::vector<BlockContent>{{1, 0, 11}, {4, 4, 144000}, {9, 5, 50}, {15, 4, 20}}));
    EXPECT_EQ(r.fixed.get(record::leftIndent), 32767);
    EXPECT_NE(r.fixed.get(record::paraMask) & record::parabit::leftIndent, 0u);
}

}  // namespace
}  // namespace telvo::test
