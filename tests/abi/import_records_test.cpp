/*
 * Imports short style sheets as a host would and checks the decoded records field by field. The
 * text goes through importedBlock, and decodeResult splits the returned block into records;
 * importStyle narrows this to the one record of a single rule. The tests then compare values in
 * the fixed part, the charMask bits that mark them as set, and the extension blocks after it.
 * Tables of cases run through one loop per test, with SCOPED_TRACE naming the CSS at fault.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "host_module.h"
#include "result_block.h"

namespace telvo::test {
namespace {

namespace record = hostformat::record;
namespace charbit = record::charbit;

// Takes 8-bit or UTF-16 text by its address. A string literal also lands here, not in the
// std::string overload, because pointer to const void* is a standard conversion and beats building
// a string. For the same reason the call with c_str() below does not recurse.
DecodedResult importCss(const void* text) {
    return decodeResult(importedBlock(text));
}

DecodedResult importCss(const std::string& text) {
    return importCss(text.c_str());
}

// The one record of a sheet with one rule for "s".
DecodedRecord importStyle(const std::string& declarations) {
    DecodedResult result = importCss("s { " + declarations + " }");
    // front() on an empty vector is undefined, so the count is checked first. An ASSERT macro
    // would not compile in a function that returns a value; the exception makes the test fail
    // instead.
    if (result.records.size() != 1) {
        throw std::runtime_error("expected one record");
    }
    return result.records.front();
}

TEST(ImportRecords, TheHeaderAndRecordSizesAddUp) {
    const DecodedResult result = importCss("h1 { font: bold 12pt Arial; color: red }");
    EXPECT_EQ(result.firstRecordOffset, 16u);
    EXPECT_EQ(result.fixed100, 100u);
    ASSERT_EQ(result.records.size(), 1u);
    EXPECT_EQ(result.records[0].name, "h1");
    // The length counts bytes of UTF-16 with the terminator: two letters and a 0 unit make 6.
    EXPECT_EQ(result.records[0].nameLength, 6u);
}

TEST(ImportRecords, CharacterAttributes) {
    struct Case {
        const char* css;
        std::string face;
        std::int16_t fontSize;
        std::int16_t weight;
        std::uint32_t textColor;
        std::uint32_t backColor;
        std::uint32_t charMask;
    };
    const std::uint32_t none = record::noTextColor;
    const std::uint32_t noBack = record::noBackColor;
    // Sizes are negative twips: 12pt is 12 * 20 = 240, stored as -240, and 16px at 15 twips each
    // gives the same. 0.7px is 10.5 twips and gives 10; 2000pt would be 40000 and stops at the
    // 16-bit limit. Colours hold red in the low byte, so #0080ff becomes 0x00FF8000. Keywords
    // match by exact case: serif maps to a face, while Serif is taken as a face name and Bold is
    // dropped.
    const Case cases[] = {
        {"font-family: serif", "Times New Roman", 0, 0, none, noBack, charbit::fontName},
        {"font-family: Serif", "Serif", 0, 0, none, noBack, charbit::fontName},
        {"font-size: 12pt", "", -240, 0, none, noBack, charbit::fontSize},
        {"font-size: 16px", "", -240, 0, none, noBack, charbit::fontSize},
        {"font-size: 0.7px", "", -10, 0, none, noBack, charbit::fontSize},
        {"font-size: -12pt", "", 240, 0, none, noBack, charbit::fontSize},
        {"font-size: 0pt", "", 0, 0, none, noBack, 0},
        {"font-size: 12", "", 0, 0, none, noBack, 0},
        {"font-size: 2000pt", "", -32768, 0, none, noBack, charbit::fontSize},
        {"font-weight: 600", "", 0, 700, none, noBack, charbit::fontWeight},
        {"font-weight: 500", "", 0, 400, none, noBack, charbit::fontWeight},
        {"font-weight: Bold", "", 0, 0, none, noBack, 0},
        {"color: red", "", 0, 0, 0x000000FF, noBack, charbit::textColor},
        {"color: transparent; background-color: transparent", "", 0, 0, none, noBack, 0},
        {"background-color: #0080ff", "", 0, 0, none, 0x00FF8000, charbit::backColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.css);
        const DecodedRecord r = importStyle(c.css);
        EXPECT_EQ(r.face(), c.face);
        EXPECT_EQ(r.fixed.get(record::fontSize), c.fontSize);
        EXPECT_EQ(r.fixed.get(record::fontWeight), c.weight);
        EXPECT_EQ(r.fixed.get(record::textColor), c.textColor);
        EXPECT_EQ(r.fixed.get(record::backColor), c.backColor);
        EXPECT_EQ(r.fixed.get(record::charMask), c.charMask);
    }
}

TEST(ImportRecords, RelativeFontSizesGoIntoAValueBlock) {
    struct Case {
        const char* css;
        std::uint32_t unit;
        std::int32_t value;
    };
    // An em value is kept in hundredths, so 1.5em gives 150, while a percentage keeps its number.
    // The unit field is what tells 150 hundredths of an em from 150 percent.
    for (const Case c : {Case{"font-size: 1.5em", 1, 150}, Case{"font-size: 120%", 5, 120}}) {
        SCOPED_TRACE(c.css);
        const DecodedRecord r = importStyle(c.css);
        // A relative size must leave the absolute field and its mask bit unset, otherwise the
        // record would state two sizes.
        EXPECT_EQ(r.fixed.get(record::fontSize), 0);
        EXPECT_EQ(r.fixed.get(record::charMask), 0u);
        const ExtensionBlock* size = r.block(hostformat::extblock::relativeFontSize);
        ASSERT_NE(size, nullptr);
        EXPECT_EQ(size->size, 24u);
        EXPECT_EQ(size->unit, c.unit);
        EXPECT_EQ(size->value, c.value);
    }
    // Zero em yields no block at all, as 0pt sets no bit in the absolute case.
    EXPECT_EQ(importStyle("font-size: 0em").block(hostformat::extblock::relativeFontSize), nullptr);
}

TEST(ImportRecords, StyleAndDecoration) {
    struct Case {
        const char* css;
        std::uint8_t italic, underline, strikeout;
        std::uint32_t charMask;
    };
    // The mask separates "switched off" from "not mentioned": none sets both decoration bits with
    // both fields 0, and it wins over an underline in the same value. Naming one or more lines
    // sets just the bits of those lines.
    const Case cases[] = {
        {"font-style: italic", 1, 0, 0, charbit::italic},
        {"font-style: oblique", 0, 0, 0, 0},
        {"text-decoration: underline line-through", 0, 1, 1,
         charbit::underline | charbit::strikeout},
        {"text-decoration: none", 0, 0, 0, charbit::underline | charbit::strikeout},
        {"text-decoration: underline none", 0, 0, 0, charbit::underline | charbit::strikeout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.css);
        const DecodedRecord r = importStyle(c.css);
        EXPECT_EQ(r.fixed.get(record::italic), c.italic);
        EXPECT_EQ(r.fixed.get(record::underline), c.underline);
        EXPECT_EQ(r.fixed.get(record::strikeout), c.strikeout);
        EXPECT_EQ(r.fixed.get(record::charMask), c.charMask);
    }
}

TEST(ImportRecords, ALongFaceNameFillsBothFieldsWithoutTerminator) {
    const DecodedRecord r = importStyle("font-family: " + std::string(40, 'F'));
    EXPECT_EQ(r.face(), std::string(32, 'F'));
    // The wide field holds 32 units of two bytes, hence the step of 2 * i. Reading all 32 shows
    // that the last unit is a letter too, so a reader must stop at the field's end and not look
    // for a 0.
    for (std::size_t i = 0; i < 32; ++i) {
        EXPECT_EQ(hostformat::loadLe<std::uint16_t>(r.fixed.area(record::fontNameW).data() + 2 * i),
                  u'F');
    }
}

TEST(ImportRecords, OneRecordPerSelectorAndName) {
    // Records keep the order in which names first appear, so the second h1 rule changes the first
    // record instead of adding a sixth. The rules with the unknown property x still produce
    // records.
    const DecodedResult result = importCss(
        "h1, h2 { color: red } p { color: green } h1 { color: blue } * { x: 1 } p.note { x: 1 }");
    ASSERT_EQ(result.records.size(), 5u);
    const char* names[] = {"h1", "h2", "p", "*", "p.note"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(result.records[i].name, names[i]);
    }
    // Every rule for a name counts, the later declaration winning.
    EXPECT_EQ(result.records[0].fixed.get(record::textColor), 0x00FF0000u);
}

TEST(ImportRecords, ARuleWithoutDeclarationsGivesABareRecord) {
    const DecodedRecord r = importStyle("bogus-property: 1");
    EXPECT_EQ(r.fixed.get(record::styleKind), 0);
    EXPECT_EQ(r.fixed.get(record::textColor), record::noTextColor);
    EXPECT_EQ(r.fixed.get(record::backColor), record::noBackColor);
    EXPECT_TRUE(r.blocks.empty());
    // 274 bytes of fixed part plus 4 for the name: "s" and its 0 unit, two bytes each.
    EXPECT_EQ(r.fixed.get(record::recordSize), 274u + 4u);
}

TEST(ImportRecords, DisplayClassification) {
    struct Case {
        const char* css;
        std::uint16_t styleKind;
        std::int32_t code;  // 0: no display block
        std::uint32_t blockSize;
    };
    // Padding or a border is enough to give code 19, the same as display: table-cell, without any
    // display declaration. A display keyword in capitals gives no block, and the style keeps the
    // kind 1 that a plain colour rule gets.
    const Case cases[] = {
        {"color: red", 1, 0, 0},
        {"display: inline", 2, 6, 20},
        {"display: block", 1, 7, 20},
        {"display: Block", 1, 0, 0},
        {"display: list-item", 1, 23, 20},
        {"display: table", 1, 11, 104},
        {"display: table-cell", 1, 19, 104},
        {"padding-left: 2pt", 1, 19, 104},
        {"border-top-color: red", 1, 19, 104},
        {"display: none; color: red", 0, 21, 20},
        {"display: table-caption", 0, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.css);
        const DecodedRecord r = importStyle(c.css);
        EXPECT_EQ(r.fixed.get(record::styleKind), c.styleKind);
        const ExtensionBlock* display = r.block(hostformat::extblock::display);
        if (c.code == 0) {
            EXPECT_EQ(display, nullptr);
            continue;
        }
        ASSERT_NE(display, nullptr);
        // Compares addresses, not contents: block() points into r.blocks, so the pointer is good
        // only while r lives.
        EXPECT_EQ(&r.blocks.front(), display) << "the display block comes first";
        EXPECT_EQ(display->value, c.code);
        EXPECT_EQ(display->size, c.blockSize);
    }
    // A style that is not mapped further keeps its colours unset.
    EXPECT_EQ(importStyle("display: none; color: red").fixed.get(record::textColor),
              record::noTextColor);
}

TEST(ImportRecords, DuplicatesAreFoundAcrossTheBufferFlush) {
    // Enough distinct styles to fill the 64000-byte buffer several times, then repeats.
    std::string css;
    for (int i = 0; i < 600; ++i) {
        css += ".s" + std::to_string(i) + " { color: red }\n";
    }
    // Repeats every seventh name from .s0 to .s595, 86 rules, spread so that their first records
    // lie in early and late parts of the output.
    for (int i = 0; i < 600; i += 7) {
        css += ".s" + std::to_string(i) + " { color: blue }\n";
    }
    const DecodedResult result = importCss(css);
    ASSERT_EQ(result.records.size(), 600u);
    // Proves that the buffer really was passed more than twice. A record takes at least 274 + 8
    // bytes here, so 600 of them come to 169200 or more, above 128000.
    EXPECT_GT(result.blockSize, 64000u * 2);
    for (std::size_t i = 0; i < 600; ++i) {
        ASSERT_EQ(result.records[i].name, ".s" + std::to_string(i));
        // The later rules still count for the merged declarations.
        EXPECT_EQ(result.records[i].fixed.get(record::textColor),
                  i % 7 == 0 ? 0x00FF0000u : 0x000000FFu);
    }
}

TEST(ImportRecords, Utf16TextInEitherByteOrder) {
    const std::u16string css = u"\uFEFFh1 { color: red }";
    std::u16string swapped;
    for (char16_t unit : css) {
        // Swaps the two bytes of each unit, the byte order mark included: 0xFEFF becomes 0xFFFE,
        // which is how the import can tell the order. The shifts work on int, so the cast cuts off
        // the bits above 16.
        swapped.push_back(static_cast<char16_t>((unit >> 8) | (unit << 8)));
    }
    for (const std::u16string* text : {&css, static_cast<const std::u16string*>(&swapped)}) {
        const DecodedResult result = importCss(text->c_str());
        ASSERT_EQ(result.records.size(), 1u);
        EXPECT_EQ(result.records[0].name, "h1");
        EXPECT_EQ(result.records[0].fixed.get(record::textColor), 0x000000FFu);
    }
}

}  // namespace
}  // namespace telvo::test
