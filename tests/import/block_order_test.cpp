/*
 * Imports single-rule sheets and compares the ids of the record's extension blocks, in order, with
 * the sequence expected for the kind of style. A display of block gives a paragraph style; td
 * without a display, or with table-cell, gives a table-like one, whose first block is the larger
 * table block.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "import_fixture.h"

namespace telvo::test {
namespace {

namespace record = hostformat::record;

// Every block a style can have, written against the order the host receives them in.
constexpr const char* everyBlock =
    "page-break-after: auto; page-break-before: left; font-size: 2em; white-space: nowrap; "
    "float: right; left: 1pt; bottom: 1pt; right: 1pt; top: 1pt; position: relative; "
    "height: 1pt; width: 1pt; margin-bottom: 1pt; margin-right: 1pt; margin-top: 1pt; "
    "margin-left: 1pt; text-indent: 1em; border-top-style: solid; border-top-width: 1px";

TEST(BlockOrder, ParagraphStyles) {
    const DecodedRecord r = importStyle(std::string("p { display: block; ") + everyBlock + " }");
    // Both lists hold 18 ids. Against this one, the table-like list lacks 12 and has 19 twice.
    EXPECT_EQ(blockIds(r), (std::vector<std::uint32_t>{1, 12, 4, 5, 6, 7, 9, 18, 13, 14, 16, 17, 15,
                                                       19, 8, 2, 21, 20}));
    EXPECT_EQ(r.blocks.front().size, hostformat::extblock::keyword::size);
    EXPECT_EQ(r.fixed.get(record::borderFlags), 0x24);
}

TEST(BlockOrder, TableLikeStylesGetFloatTwiceAndNoRelativeIndent) {
    const DecodedRecord r = importStyle(std::string("td { ") + everyBlock + " }");
    EXPECT_EQ(blockIds(r), (std::vector<std::uint32_t>{1, 4, 5, 6, 7, 9, 18, 13, 14, 16, 17, 15, 19,
                                                       19, 8, 2, 21, 20}));
    EXPECT_EQ(r.blocks.front().size, hostformat::extblock::table::size);
    // The same solid top border that gives a paragraph 0x24 leaves the paragraph field at 0 here
    // and shows up in the table block's mask instead.
    EXPECT_EQ(r.fixed.get(record::borderFlags), 0);
    EXPECT_EQ(tableOf(r).mask(), 0x2u);
}

TEST(BlockOrder, TableLikeStylesTakeNoAbsoluteFirstLineIndent) {
    const DecodedRecord r = importStyle("td { display: table-cell; text-indent: 1in }");
    // Neither the value nor its mask bit is set, so the record doesn't claim an indent of zero.
    EXPECT_EQ(r.fixed.get(record::firstIndent), 0);
    EXPECT_EQ(r.fixed.get(record::paraMask) & record::parabit::firstIndent, 0u);
}

TEST(BlockOrder, StylesWithoutBlocksGetNone) {
    const DecodedRecord r = importStyle("p { text-align: center; line-height: 2em }");
    EXPECT_TRUE(r.blocks.empty());
}

}  // namespace
}  // namespace telvo::test
