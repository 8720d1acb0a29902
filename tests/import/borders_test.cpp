/*
 * Imports styles that give a display and checks the one border width and the flags that the
 * record's fixed part holds for the whole paragraph. Up to four CSS sides are folded into those
 * two fields, and paraMask tells which of them were set. Widths are in twips, so 1px is 15 and 1pt
 * is 20.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "import_fixture.h"

namespace telvo::test {
namespace {

namespace record = hostformat::record;
namespace parabit = record::parabit;

// Paragraph borders come only from styles that give a display; without one, any border
// property makes the style table-like.
DecodedRecord blockStyle(std::string_view declarations) {
    return importStyle("p { display: block; " + std::string(declarations) + " }");
}

// The tests share this type but not all its fields: widthSet is read only by the test for sides
// without a line, which in turn compares the flags with 0 and not with the field.
struct BorderCase {
    const char* css;
    bool widthSet;  // borderWidth and its mask bit
    std::uint16_t width;
    std::uint16_t flags;  // 0: borderFlags and its mask bit untouched
};

TEST(ParagraphBorderImport, VisibleSidesGiveTheThinnestWidthAndTheirFlags) {
    // The flags join a bit per visible side (left 1, right 2, top 4, bottom 8) with 0x20, or with
    // 0x40 where the lines are all double. Double left and right lines give 0x40 + 1 + 2 = 0x43
    // and the thinner width, 1px = 15. A double top with a solid bottom gives 0x20 + 4 + 8 = 0x2C.
    const BorderCase cases[] = {
        {"border-top-style: solid; border-top-width: 2px", true, 30, 0x24},
        {"border-left-style: solid; border-left-width: 1px; border-top-style: solid; "
         "border-top-width: 1px; border-right-style: solid; border-right-width: 1px; "
         "border-bottom-style: solid; border-bottom-width: 1px",
         true, 15, 0x2F},
        {"border-left-style: double; border-left-width: 3px; border-right-style: double; "
         "border-right-width: 1px",
         true, 15, 0x43},
        {"border-top-style: double; border-top-width: 2px; border-bottom-style: solid; "
         "border-bottom-width: 3px",
         true, 30, 0x2C},
        {"border-bottom-style: dotted; border-bottom-width: 1pt", true, 20, 0x28},
        {"border-right-style: outset; border-right-width: 1pt", true, 20, 0x22},
        // A later declaration of a side replaces an earlier one.
        {"border-top-style: solid; border-top-width: 1px; border-top-width: 3px", true, 45, 0x24},
        {"border-top-width: 3px; border-top-style: double; border-top-style: ridge", true, 45,
         0x24},
    };
    for (const BorderCase& c : cases) {
        const DecodedRecord r = blockStyle(c.css);
        EXPECT_EQ(r.fixed.get(record::borderWidth), c.width) << c.css;
        EXPECT_EQ(r.fixed.get(record::borderFlags), c.flags) << c.css;
        EXPECT_EQ(r.fixed.get(record::paraMask) & (parabit::borderWidth | parabit::borderFlags),
                  parabit::borderWidth | parabit::borderFlags)
            << c.css;
    }
}

TEST(ParagraphBorderImport, SidesWithoutALineSetOnlyAZeroWidth) {
    // A width that parses marks borderWidth as set even when no line is visible; the value is then
    // 0. That covers a missing, none or hidden style, the units em and %, and "Solid", as style
    // keywords must be in lower case. With no width at all, or a negative one, the mask bit stays
    // clear.
    const BorderCase cases[] = {
        {"border-top-style: none; border-top-width: 2px", true, 0, 0},
        {"border-top-width: 2px", true, 0, 0},
        {"border-top-style: hidden; border-top-width: 2px", true, 0, 0},
        {"border-left-style: solid; border-left-width: 1em", true, 0, 0},
        {"border-left-style: solid; border-left-width: 10%", true, 0, 0},
        {"border-left-style: Solid; border-left-width: 2px", true, 0, 0},
        {"border-left-style: solid", false, 0, 0},
        {"border-left-color: red", false, 0, 0},
        {"border-left-style: solid; border-left-width: -2px", false, 0, 0},
    };
    for (const BorderCase& c : cases) {
        const DecodedRecord r = blockStyle(c.css);
        EXPECT_EQ(r.fixed.get(record::borderWidth), c.width) << c.css;
        EXPECT_EQ(r.fixed.get(record::borderFlags), 0) << c.css;
        EXPECT_EQ((r.fixed.get(record::paraMask) & parabit::borderWidth) != 0, c.widthSet) << c.css;
        EXPECT_EQ(r.fixed.get(record::paraMask) & parabit::borderFlags, 0u) << c.css;
    }
}

// The keywords mean what the border shorthands make of them; other text without a unit keeps
// the width of 1 twip a declaration starts from.
TEST(ParagraphBorderImport, WidthKeywordsAndTextWithoutAUnit) {
    // thin, medium and thick stand for 2px, 4px and 6px, hence 30, 60 and 90 twips. Unlike the
    // style keywords, they match in any case. "2pxx" is neither a keyword nor a length with a
    // known unit, so the 1 remains.
    const BorderCase cases[] = {
        {"border-top-style: solid; border-top-width: thin", true, 30, 0x24},
        {"border-top-style: solid; border-top-width: medium", true, 60, 0x24},
        {"border-top-style: solid; border-top-width: thick", true, 90, 0x24},
        {"border-top-style: solid; border-top-width: THIN", true, 30, 0x24},
        {"border-top-style: solid; border-top-width: Medium", true, 60, 0x24},
        {"border-top-style: solid; border-top-width: 2pxx", true, 1, 0x24},
    };
    for (const BorderCase& c : cases) {
        const DecodedRecord r = blockStyle(c.css);
        EXPECT_EQ(r.fixed.get(record::borderWidth), c.width) << c.css;
        EXPECT_EQ(r.fixed.get(record::borderFlags), c.flags) << c.css;
    }
}

TEST(ParagraphBorderImport, WidthSaturatesToTheField) {
    // 5000in is 5000 * 1440 = 7200000 twips, far beyond the 16-bit field. The width stops at 65535
    // and doesn't wrap round to a small number.
    const DecodedRecord r = blockStyle("border-top-style: solid; border-top-width: 5000in");
    EXPECT_EQ(r.fixed.get(record::borderWidth), 0xFFFF);
    EXPECT_EQ(r.fixed.get(record::borderFlags), 0x24);
}

TEST(ParagraphBorderImport, InlineStylesGetParagraphBordersToo) {
    // The inline display makes this a character style, yet the border lands in the same fixed
    // fields, with 1px as 15 twips.
    const DecodedRecord r =
        importStyle("em { display: inline; border-top-style: solid; border-top-width: 1px }");
    EXPECT_EQ(r.fixed.get(record::styleKind), record::characterStyle);
    EXPECT_EQ(r.fixed.get(record::borderWidth), 15);
    EXPECT_EQ(r.fixed.get(record::borderFlags), 0x24);
}

}  // namespace
}  // namespace telvo::test
