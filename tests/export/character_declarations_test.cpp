/*
 * Checks the declarations the export writes for the character fields of a style record. A case
 * fills the record through a callback, exports it alone and compares the whole text with one built
 * by ruleText. In a character style charMask decides which fields count, while a paragraph style
 * is treated as if every bit were set. The last test covers how style names become selectors and
 * which names make the export fail.
 */
#include <gtest/gtest.h>

#include "base/filter_error.h"
#include "expected_text.h"
#include "export_fixture.h"

namespace telvo::test {
namespace {

using hostformat::FixedPart;
namespace record = hostformat::record;
namespace charbit = record::charbit;

// A field whose bit is missing is ignored, so the first case sets a weight and still gets no rule.
// Set bits are not enough either: in the last case both colours are left as makeRecord gives them,
// no declaration results, and the rule is left out.
TEST(CharacterDeclarations, FollowTheMaskOfACharacterStyle) {
    struct Case {
        const char* what;
        // Runs after characterStyle has set the style kind, so it may override that too.
        std::function<void(FixedPart&)> setup;
        std::string expected;
    };
    const Case cases[] = {
        {"mask 0 makes no rule", [](FixedPart& f) { f.set(record::fontWeight, std::int16_t{700}); },
         ""},
        {"face and size",
         [](FixedPart& f) {
             setFace(f, "Arial");
             // Sizes count twentieths of a point with the sign turned round: -280 / -20 = 14pt.
             f.set(record::fontSize, std::int16_t{-280});
             f.set(record::charMask, charbit::fontName | charbit::fontSize);
         },
         ruleText("Strong_Emphasis", {"font-family: 'Arial'", "font-size: 14pt"})},
        {"sizes",
         [](FixedPart& f) {
             // -210 / -20 = 10.5, so half points must survive the conversion.
             f.set(record::fontSize, std::int16_t{-210});
             f.set(record::charMask, charbit::fontSize);
         },
         ruleText("Strong_Emphasis", {"font-size: 10.5pt"})},
        {"positive size",
         [](FixedPart& f) {
             // The same division applies to a positive value: 240 / -20 = -12.
             f.set(record::fontSize, std::int16_t{240});
             f.set(record::charMask, charbit::fontSize);
         },
         ruleText("Strong_Emphasis", {"font-size: -12pt"})},
        {"weights",
         [](FixedPart& f) {
             // The number is written as a word: 400 gives normal.
             f.set(record::fontWeight, std::int16_t{400});
             f.set(record::italic, std::uint8_t{1});
             f.set(record::charMask, charbit::fontWeight | charbit::italic);
         },
         ruleText("Strong_Emphasis", {"font-weight: normal", "font-style: italic"})},
        {"underline and strike-through",
         [](FixedPart& f) {
             f.set(record::underline, std::uint8_t{1});
             f.set(record::strikeout, std::uint8_t{1});
             // Two bits and two fields feed a single text-decoration declaration.
             f.set(record::charMask, charbit::underline | charbit::strikeout);
         },
         ruleText("Strong_Emphasis", {"text-decoration: underline line-through"})},
        {"underline alone keeps its space",
         [](FixedPart& f) {
             f.set(record::underline, std::uint8_t{1});
             // The space behind underline is there to part it from line-through. It stays when
             // nothing follows, so the expected text has to hold it.
             f.set(record::charMask, charbit::underline);
         },
         ruleText("Strong_Emphasis", {"text-decoration: underline "})},
        {"underline bit without underline",
         [](FixedPart& f) { f.set(record::charMask, charbit::underline); },
         ruleText("Strong_Emphasis", {"text-decoration: none"})},
        {"colours",
         [](FixedPart& f) {
             // Red is the lowest byte, then green, then blue. 0x00FF8000 therefore has red 00,
             // green 80 and blue FF, which is written in the order #0080ff.
             f.set(record::textColor, std::uint32_t{0x00FF8000});
             f.set(record::backColor, std::uint32_t{0x000000FF});
             f.set(record::charMask, charbit::textColor | charbit::backColor);
         },
         ruleText("Strong_Emphasis", {"color: #0080ff", "background-color: #ff0000"})},
        {"no colours",
         [](FixedPart& f) { f.set(record::charMask, charbit::textColor | charbit::backColor); },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(exportRecords({characterStyle(u"Strong Emphasis", c.setup)}), c.expected);
    }
}

// Neither record has the italic bit, yet both rules hold font-style: normal. The underline bit of
// the first adds no text-decoration: none, as it would in a character style.
TEST(CharacterDeclarations, AParagraphStyleTreatsEveryBitAsPresent) {
    const std::string paragraphPart = "text-align: left";
    // Every field 0: black text and background.
    const Bytes zeros = makeRecord(u"Zero", [](FixedPart& f) {
        // Black has to be set by hand: a record left alone has no text colour, as the second rule
        // shows by having no color declaration.
        f.set(record::textColor, std::uint32_t{0});
        f.set(record::backColor, std::uint32_t{0});
        f.set(record::listKind, std::int16_t{record::noList});
        f.set(record::charMask, charbit::underline);
    });
    EXPECT_EQ(
        exportRecords({zeros}),
        ruleText("Zero", {"text-align: left", "margin: 0pt 0pt 0pt 0pt", "text-indent: 0pt",
                          "font-style: normal", "color: #000000", "background-color: #000000"}));
    EXPECT_EQ(exportRecords({plainParagraph(u"Plain")}),
              ruleText("Plain", {"text-align: left", "margin: 0pt 0pt 0pt 0pt", "text-indent: 0pt",
                                 "font-style: normal"}));
}

// Spaces are replaced one by one and runs are not merged, so the two spaces in the name give two
// underscores.
TEST(StyleNames, BecomeSelectorsWithUnderscoresForSpaces) {
    EXPECT_EQ(exportRecords({characterStyle(
                  u"My Style  2", [](FixedPart& f) { f.set(record::charMask, charbit::italic); })}),
              ruleText("My_Style__2", {"font-style: normal"}));
    // Each name holds one character the export refuses. The error travels out through
    // exportRecords, which frees its memory and throws it on.
    for (const char16_t* name : {u"a/b", u"#x", u"{", u"}", u"@m", u"back\\slash"}) {
        try {
            // The italic bit gives the style something to declare, so it is not one that would
            // make no rule anyway.
            exportRecords({characterStyle(
                name, [](FixedPart& f) { f.set(record::charMask, charbit::italic); })});
            // Reached only when nothing was thrown. It marks the test as failed but lets the other
            // names run.
            ADD_FAILURE() << "no failure raised";
        } catch (FilterError code) {
            EXPECT_EQ(code, FilterError::badStyleName);
        }
    }
}

}  // namespace
}  // namespace telvo::test
