/*
 * Checks how paragraph and box properties of a p rule are split between the record's fixed fields,
 * whose mask bits tell a set field from an untouched one, and its list of blocks. The tests share
 * one pattern: a rule is imported and decoded by importStyle or importSheet, then compared with
 * the expected fields, mask bits and blocks. Absolute lengths come out in twentieths of a point,
 * so 1in is 1440, and relative ones in blocks keep a unit code beside the number.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "import_fixture.h"

namespace telvo::test {
namespace {

namespace record = hostformat::record;
namespace parabit = record::parabit;

std::string style(std::string_view declarations) {
    return "p { " + std::string(declarations) + " }";
}

std::uint32_t paraMask(const DecodedRecord& r) {
    return r.fixed.get(record::paraMask);
}

struct AlignmentCase {
    const char* css;
    std::uint16_t flags;
    // False means the mask bit must be clear; the flags alone can't show it, since left and no
    // alignment both give 0x0020.
    bool set;
};

TEST(ParagraphImport, AlignmentTakesTheTopTwoFlagBits) {
    // The top two bits hold 0 for left, 1 for right, 2 for center and 3 for justify.
    const AlignmentCase cases[] = {
        {"text-align: left", 0x0020, true},    {"text-align: right", 0x4020, true},
        {"text-align: center", 0x8020, true},  {"text-align: justify", 0xC020, true},
        {"text-align: Center", 0x0020, false},  // keywords are compared exactly
    };
    for (const AlignmentCase& c : cases) {
        const DecodedRecord r = importStyle(style(c.css));
        EXPECT_EQ(r.fixed.get(record::paraFlags), c.flags) << c.css;
        EXPECT_EQ((paraMask(r) & parabit::alignment) != 0, c.set) << c.css;
    }
}

TEST(ParagraphImport, AlignmentAndKeepFlagsLeaveEachOthersBits) {
    // Alignment and the keep flags share one 16-bit field but have separate mask bits, so writing
    // one must not wipe the other: 0x4000 is right, 0x0001 is avoid inside and 0x0020 the widow
    // default.
    const DecodedRecord r = importStyle(style("text-align: right; page-break-inside: avoid"));
    EXPECT_EQ(r.fixed.get(record::paraFlags), 0x4000 | 0x0001 | 0x0020);
    EXPECT_EQ(paraMask(r) & (parabit::alignment | parabit::paraFlags),
              parabit::alignment | parabit::paraFlags);
}

struct KeepCase {
    const char* css;
    std::uint16_t flags;  // 0: neither the flags nor their mask bit
};

TEST(ParagraphImport, KeepBreakAndWidowFlags) {
    // The larger of widows and orphans picks the bit in these rows: 2 gives 0x0020, 3 gives
    // 0x0040, 7 or a number too big for an integer gives 0x0080, and 0 or 1 gives none. A break
    // keyword adds to that, so avoid after is 0x0020 | 0x0008 = 0x0028.
    const KeepCase cases[] = {
        {"color: red", 0x0020},  // widows and orphans default to 2
        {"widows: 1; orphans: 1", 0},
        {"widows: 0; orphans: 0", 0},
        {"widows: 3", 0x0040},
        {"orphans: 7", 0x0080},
        {"widows: 3; orphans: 2", 0x0040},
        {"widows: 99999999999999999999", 0x0080},
        {"widows: 1; orphans: 1; page-break-inside: avoid", 0x0001},
        {"page-break-after: avoid", 0x0028},
        {"page-break-before: always", 0x0030},
        {"page-break-before: avoid; page-break-after: always", 0x0020},
    };
    for (const KeepCase& c : cases) {
        const DecodedRecord r = importStyle(style(c.css));
        EXPECT_EQ(r.fixed.get(record::paraFlags), c.flags) << c.css;
        EXPECT_EQ((paraMask(r) & parabit::paraFlags) != 0, c.flags != 0) << c.css;
    }
}

struct LineHeightCase {
    const char* css;
    std::uint16_t spacing;  // 0: not set
};

TEST(ParagraphImport, LineHeight) {
    // Relative heights are stored as a percentage, 1.5em being 150; absolute ones set 0x8000 and
    // put their length below it, 12 * 20 = 240. A bare 1.5 is not taken up. 2000pt would be 40000,
    // so the low bits stop at 0x7FFF, and -2pt stops at 0 with the flag kept. Capitals don't
    // matter for normal, unlike for the text-align keywords.
    const LineHeightCase cases[] = {
        {"line-height: normal", 100},
        {"line-height: NORMAL", 100},
        {"line-height: 1.5em", 150},
        {"line-height: 150%", 150},
        {"line-height: 12pt", 0x8000 | 240},
        {"line-height: 1.5", 0},
        {"line-height: 0.5in", 0x8000 | 720},
        // The 15 bits below the exact flag keep to their range.
        {"line-height: 2000pt", 0xFFFF},
        {"line-height: 400em", 0x7FFF},
        {"line-height: 99999999999%", 0x7FFF},
        {"line-height: -2pt", 0x8000},
    };
    for (const LineHeightCase& c : cases) {
        const DecodedRecord r = importStyle(style(c.css));
        EXPECT_EQ(r.fixed.get(record::lineSpacing), c.spacing) << c.css;
        EXPECT_EQ((paraMask(r) & parabit::lineSpacing) != 0, c.spacing != 0) << c.css;
    }
}

TEST(ParagraphImport, AbsoluteFirstLineIndentGoesToTheField) {
    // 1cm is 1440 / 2.54 = 566.9, cut toward zero to 566. 100in would be 144000, so it stops at
    // the end of the signed 16-bit range.
    const std::pair<const char*, std::int16_t> cases[] = {
        {"text-indent: -1cm", -566},
        {"text-indent: 1in", 1440},
        {"text-indent: 100in", 32767},
        {"text-indent: -100in", -32768},
    };
    for (const auto& [css, indent] : cases) {
        const DecodedRecord r = importStyle(style(css));
        EXPECT_EQ(r.fixed.get(record::firstIndent), indent) << css;
        EXPECT_NE(paraMask(r) & parabit::firstIndent, 0u) << css;
        EXPECT_TRUE(r.blocks.empty()) << css;
    }
}

TEST(ParagraphImport, RelativeFirstLineIndentGoesToABlock) {
    // Code 12 marks the first-line indent; unit 1 counts hundredths of an em, so -0.5em is -50,
    // and unit 5 counts whole percent.
    const std::pair<const char*, BlockContent> cases[] = {
        {"text-indent: 2em", {12, 1, 200}},
        {"text-indent: -0.5em", {12, 1, -50}},
        {"text-indent: 10%", {12, 5, 10}},
    };
    for (const auto& [css, block] : cases) {
        const DecodedRecord r = importStyle(style(css));
        EXPECT_EQ(blockContents(r), std::vector<BlockContent>{block}) << css;
        EXPECT_EQ(r.fixed.get(record::firstIndent), 0) << css;
        EXPECT_EQ(paraMask(r) & parabit::firstIndent, 0u) << css;
    }
}

struct MarginCase {
    const char* css;
    std::vector<BlockContent> blocks;
    // left, top, right, bottom; unset fields are 0 and have their mask bit clear.
    std::array<std::int16_t, 4> fields;
    std::array<bool, 4> set;
};

TEST(ParagraphImport, Margins) {
    constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
    // Codes 4 to 7 stand for left, top, right and bottom, and the blocks come in that order
    // whatever the order in the sheet. A margin in em or percent yields neither block nor field,
    // and as the last declaration it also cancels an earlier absolute one. One px is 15 units, so
    // -10px is -150.
    const MarginCase cases[] = {
        {"margin-left: 1in", {{4, 4, 1440}}, {1440, 0, 0, 0}, {true, false, false, false}},
        {"margin-top: -10px", {{5, 4, -150}}, {0, -150, 0, 0}, {false, true, false, false}},
        {"margin-left: 5%", {}, {}, {}},
        {"margin-left: 1in; margin-left: 2em", {}, {}, {}},
        {"margin-left: 2em; margin-left: 1pt",
         {{4, 4, 20}},
         {20, 0, 0, 0},
         {true, false, false, false}},
        {"margin-bottom: 1pt; margin-right: 2pt; margin-top: 3pt; margin-left: 4pt",
         {{4, 4, 80}, {5, 4, 60}, {6, 4, 40}, {7, 4, 20}},
         {80, 60, 40, 20},
         {true, true, true, true}},
        // The block keeps 32 bits, the field saturates to its 16.
        {"margin-left: 100in", {{4, 4, 144000}}, {32767, 0, 0, 0}, {true, false, false, false}},
        {"margin-right: -100in", {{6, 4, -144000}}, {0, 0, -32768, 0}, {false, false, true, false}},
        {"margin-bottom: 99999999999in",
         {{7, 4, int32Max}},
         {0, 0, 0, 32767},
         {false, false, false, true}},
    };
    for (const MarginCase& c : cases) {
        const DecodedRecord r = importStyle(style(c.css));
        EXPECT_EQ(blockContents(r), c.blocks) << c.css;
        const std::array<std::int16_t, 4> fields{
            r.fixed.get(record::leftIndent), r.fixed.get(record::spaceBefore),
            r.fixed.get(record::rightIndent), r.fixed.get(record::spaceAfter)};
        EXPECT_EQ(fields, c.fields) << c.css;
        const std::array<bool, 4> set{
            (paraMask(r) & parabit::leftIndent) != 0, (paraMask(r) & parabit::spaceBefore) != 0,
            (paraMask(r) & parabit::rightIndent) != 0, (paraMask(r) & parabit::spaceAfter) != 0};
        EXPECT_EQ(set, c.set) << c.css;
    }
}

TEST(ParagraphImport, TheLastMarginDeclarationOfAllRulesDecides) {
    const DecodedResult result =
        importSheet("p { margin-left: 1in } h1 { margin-left: 3pt } p { margin-left: 2pt }");
    const DecodedRecord* p = result.find("p");
    ASSERT_NE(p, nullptr);
    // Both p rules end up in one record: the later 2pt gives 40 and a single block, with no trace
    // of the earlier 1in or of the h1 rule between them.
    EXPECT_EQ(blockContents(*p), (std::vector<BlockContent>{{4, 4, 40}}));
    EXPECT_EQ(p->fixed.get(record::leftIndent), 40);
}

struct BoxCase {
    const char* css;
    std::vector<BlockContent> blocks;
};

TEST(ParagraphImport, BoxBlocks) {
    constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
    // A zero width still gives a block and so stays distinct from an absent one, while a negative
    // width or offset, auto and unknown keywords give none. The four offsets come out as top,
    // right, bottom, left, codes 14, 16, 17 and 15, although the sheet starts with left.
    const BoxCase cases[] = {
        {"width: 50%", {{9, 5, 50}}},
        {"width: 2em", {{9, 1, 200}}},
        {"width: 1in", {{9, 4, 1440}}},
        {"width: 0px", {{9, 4, 0}}},
        {"width: -10px", {}},
        {"width: 99999999999em", {{9, 1, int32Max}}},
        {"height: auto", {}},
        {"height: 10px", {{18, 4, 150}}},
        {"position: static", {{13, 0, 28}}},
        {"position: relative", {{13, 0, 29}}},
        {"position: absolute", {{13, 0, 30}}},
        {"position: fixed", {{13, 0, 31}}},
        {"position: Fixed", {}},
        {"top: auto; left: -1pt", {}},
        {"left: 1pt; top: 2pt; right: 3%; bottom: 4em",
         {{14, 4, 40}, {16, 5, 3}, {17, 1, 400}, {15, 4, 20}}},
        {"float: left", {{19, 0, 34}}},
        {"float: right", {{19, 0, 33}}},
        {"float: none", {}},
        {"white-space: normal", {{8, 0, 25}}},
        {"white-space: pre", {{8, 0, 26}}},
        {"white-space: nowrap", {{8, 0, 27}}},
    };
    for (const BoxCase& c : cases) {
        EXPECT_EQ(blockContents(importStyle(style(c.css))), c.blocks) << c.css;
    }
}

}  // namespace
}  // namespace telvo::test
