/*
 * Checks how the font, margin and list-style shorthands are split into the separate fields of a
 * record. Each test builds a one-rule sheet through importStyle, which imports it and decodes the
 * block, and then reads the fixed part, the mask bits and, for margins, the extension blocks. A
 * part of a shorthand that is not accepted must leave its field, its mask bit and its block unset,
 * while the other parts still count.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "host_module.h"
#include "result_block.h"

namespace telvo::test {
namespace {

namespace record = hostformat::record;
namespace charbit = record::charbit;
namespace parabit = record::parabit;
namespace extblock = hostformat::extblock;

// The one record of a sheet with one rule for "s".
DecodedRecord importStyle(const std::string& declarations) {
    const std::string css = "s { " + declarations + " }";
    DecodedResult decoded = decodeResult(importedBlock(css.c_str()));
    if (decoded.records.size() != 1) {
        throw std::runtime_error("expected one record");
    }
    // Returned by value: the record is copied out before decoded, which owns it, goes away.
    return decoded.records.front();
}

TEST(ImportShorthands, FontGivesFaceSizeWeightAndItalic) {
    struct Case {
        const char* css;
        std::string face;
        std::int16_t fontSize;
        std::int16_t weight;
        std::uint8_t italic;
        std::uint32_t charMask;
    };
    const std::uint32_t all =
        charbit::fontName | charbit::fontSize | charbit::fontWeight | charbit::italic;
    // In 10pt/12pt the part before the slash is the font size, 10 * 20 = 200 twips, stored as
    // -200. The mask holds a bit just for the parts that were given, so the third case has no
    // italic bit. In the last case large supplies no size: the size field stays 0 and its bit is
    // clear.
    const Case cases[] = {
        {"font: italic bold 12pt Arial, sans-serif", "Arial", -240, 700, 1, all},
        {"font: 10pt/12pt 'Courier New' Italic 700", "Courier New", -200, 700, 1, all},
        {"font: bold 12pt serif", "Times New Roman", -240, 700, 0,
         charbit::fontName | charbit::fontSize | charbit::fontWeight},
        // The keyword after the family is still classified; the size keyword becomes the face.
        {"font: large bold", "large", 0, 700, 0, charbit::fontName | charbit::fontWeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.css);
        const DecodedRecord r = importStyle(c.css);
        EXPECT_EQ(r.face(), c.face);
        EXPECT_EQ(r.fixed.get(record::fontSize), c.fontSize);
        EXPECT_EQ(r.fixed.get(record::fontWeight), c.weight);
        EXPECT_EQ(r.fixed.get(record::italic), c.italic);
        EXPECT_EQ(r.fixed.get(record::charMask), c.charMask);
    }
}

TEST(ImportShorthands, MarginGivesIndentsSpacingAndValueBlocks) {
    // Three values mean top, right and left together, then bottom: 1in is 1440 twips, 2pt is 40
    // and 3px is 45. Top and bottom land in spaceBefore and spaceAfter, left and right in the
    // indents.
    const DecodedRecord r = importStyle("margin: 1in 2pt 3px");
    EXPECT_EQ(r.fixed.get(record::spaceBefore), 1440);
    EXPECT_EQ(r.fixed.get(record::rightIndent), 40);
    EXPECT_EQ(r.fixed.get(record::leftIndent), 40);
    EXPECT_EQ(r.fixed.get(record::spaceAfter), 45);
    const std::uint32_t sides =
        parabit::leftIndent | parabit::rightIndent | parabit::spaceBefore | parabit::spaceAfter;
    // Masked with the four sides first, so the check says nothing about other paragraph bits.
    EXPECT_EQ(r.fixed.get(record::paraMask) & sides, sides);

    struct Expected {
        std::uint32_t id;
        std::int32_t value;
    };
    const Expected blocks[] = {{extblock::marginLeft, 40},
                               {extblock::marginTop, 1440},
                               {extblock::marginRight, 40},
                               {extblock::marginBottom, 45}};
    std::vector<std::uint32_t> order;
    for (const ExtensionBlock& block : r.blocks) {
        order.push_back(block.id);
    }
    // The blocks come as left, top, right, bottom, not in the order of the CSS values. Comparing
    // the whole list also shows that no other block is present and that no side appears twice.
    EXPECT_EQ(order, (std::vector<std::uint32_t>{extblock::marginLeft, extblock::marginTop,
                                                 extblock::marginRight, extblock::marginBottom}));
    for (const Expected& e : blocks) {
        SCOPED_TRACE(e.id);
        const ExtensionBlock* block = r.block(e.id);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->size, 24u);
        EXPECT_EQ(block->unit, extblock::twips);
        EXPECT_EQ(block->value, e.value);
    }
}

TEST(ImportShorthands, MarginSidesThatFailValidationAreNotSet) {
    // 1pt goes to top and bottom as 20 twips; auto goes to right and left and is rejected there.
    // The mask is what proves this, because an indent of 0 alone could also be a real value.
    const DecodedRecord r = importStyle("margin: 1pt auto");
    EXPECT_EQ(r.fixed.get(record::spaceBefore), 20);
    EXPECT_EQ(r.fixed.get(record::spaceAfter), 20);
    EXPECT_EQ(r.fixed.get(record::paraMask) & (parabit::leftIndent | parabit::rightIndent), 0u);
    EXPECT_EQ(r.block(extblock::marginLeft), nullptr);
    EXPECT_EQ(r.block(extblock::marginRight), nullptr);
}

TEST(ImportShorthands, ListStyleGivesTheListFields) {
    struct Case {
        const char* css;
        std::int16_t listKind;
        std::uint8_t bulletChar;
    };
    // Position and image words take no part in the result: inside and url(dot.png) leave the
    // bullet type as it is. When upper-roman replaces disc, bulletChar must be 0, so nothing of
    // the earlier bullet stays behind.
    const Case cases[] = {
        {"list-style: square inside", record::bulletList, record::squareBullet},
        {"list-style: url(dot.png) circle", record::bulletList, record::circleBullet},
        // Both types are stored; the later one wins.
        {"list-style: disc upper-roman", record::upperRomanList, 0},
        // The shorthand stores neither none nor a keyword in capitals, so no list field is set.
        {"list-style: none", record::listNotSet, 0},
        {"list-style: Disc", record::listNotSet, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.css);
        const DecodedRecord r = importStyle(c.css);
        EXPECT_EQ(r.fixed.get(record::listKind), c.listKind);
        EXPECT_EQ(r.fixed.get(record::bulletChar), c.bulletChar);
        // The mask bit and the field have to agree in both directions: the bit is set exactly when
        // a list kind was stored.
        EXPECT_EQ((r.fixed.get(record::paraMask) & parabit::listKind) != 0,
                  c.listKind != record::listNotSet);
    }
    // A numbered list fills further fields that the table above does not look at, so they are
    // checked here on one lettered style.
    const DecodedRecord numbered = importStyle("list-style: outside lower-alpha");
    EXPECT_EQ(numbered.fixed.get(record::listKind), record::lowerAlphaList);
    EXPECT_EQ(numbered.fixed.get(record::listWord1), 1);
    EXPECT_EQ(numbered.fixed.get(record::listWord3), 1);
    EXPECT_EQ(numbered.fixed.get(record::listWord5), 32);
    EXPECT_EQ(numbered.fixed.get(record::listByte1), 32);
}

}  // namespace
}  // namespace telvo::test
