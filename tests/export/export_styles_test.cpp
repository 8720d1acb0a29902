/*
 * Checks the export over whole style tables: which records become rules, what a style leaves out
 * because its parent has it, and that the text agrees with the rules in the sheet. The order of a
 * record list matters, since parentIndex is a position in it counted from 1. Many lists therefore
 * open with a [NORMAL] style, which gives no rule but takes position 1, so the next record is
 * number 2. Rules are expected in the order of their records.
 */
#include <gtest/gtest.h>

#include "css/properties.h"
#include "css/stylesheet.h"
#include "expected_text.h"
#include "export_fixture.h"

namespace telvo::test {
namespace {

using hostformat::FixedPart;
namespace record = hostformat::record;
namespace charbit = record::charbit;

// A small style that is sure to make a rule, for tests where only the name or the position counts.
Bytes italicStyle(std::u16string_view name) {
    return characterStyle(name, [](FixedPart& f) {
        f.set(record::italic, std::uint8_t{1});
        f.set(record::charMask, charbit::italic);
    });
}

const std::string italicRule(const std::string& name) {
    return ruleText(name, {"font-style: italic"});
}

// Letter case does not matter for the match, but the whole name has to fit: a trailing space or
// missing brackets make an ordinary style. Only the first match is skipped, so a second [NORMAL]
// gets its rule.
TEST(ExportStyles, TheDefaultStyleIsSkippedOnce) {
    EXPECT_EQ(exportRecords({italicStyle(u"[normal]"), italicStyle(u"[NORMAL]")}),
              italicRule("[NORMAL]"));
    EXPECT_EQ(exportRecords({italicStyle(u"[Normal]")}), "");
    EXPECT_EQ(exportRecords({italicStyle(u"[NORMAL] "), italicStyle(u"NORMAL")}),
              italicRule("[NORMAL]_") + italicRule("NORMAL"));
}

// The default style is found in third place as well: the records skipped before it do not use up
// its one skip.
TEST(ExportStyles, RecordsWithoutNameOrOfAnotherKindAreSkipped) {
    const Bytes otherKind =
        makeRecord(u"Other", [](FixedPart& f) { f.set(record::styleKind, std::uint16_t{3}); });
    EXPECT_EQ(exportRecords({plainParagraph(u""), otherKind, italicStyle(u"[NORMAL]")}), "");
}

// The child holds the parent's face, size and colour with equal values, so only its own italic
// remains to be written.
TEST(ExportStyles, SharedAttributesOfTheParentAreLeftOut) {
    const auto shared = [](FixedPart& f) {
        setFace(f, "Arial");
        f.set(record::fontSize, std::int16_t{-240});
        f.set(record::textColor, std::uint32_t{0x0000FF});
        f.set(record::charMask, charbit::fontName | charbit::fontSize | charbit::textColor);
    };
    const Bytes parent = characterStyle(u"Base", shared);
    const Bytes child = characterStyle(u"Child", [&](FixedPart& f) {
        shared(f);
        f.set(record::parentIndex, std::int16_t{2});
        f.set(record::italic, std::uint8_t{1});
        // Reads the mask back first, because set replaces it and the bits put in by shared would
        // be lost.
        f.set(record::charMask, f.get(record::charMask) | charbit::italic);
    });
    const std::string baseRule =
        ruleText("Base", {"font-family: 'Arial'", "font-size: 12pt", "color: #ff0000"});
    EXPECT_EQ(exportRecords({italicStyle(u"[NORMAL]"), parent, child}),
              baseRule + ruleText("Child", {"font-style: italic"}));

    // A parent named body in any case passes nothing on.
    const Bytes body = characterStyle(u"Body", shared);
    // The child record is the same as above, so the longer rule comes from the parent's name
    // alone.
    EXPECT_EQ(exportRecords({italicStyle(u"[NORMAL]"), body, child}),
              ruleText("Body", {"font-family: 'Arial'", "font-size: 12pt", "color: #ff0000"}) +
                  ruleText("Child", {"font-family: 'Arial'", "font-size: 12pt",
                                     "font-style: italic", "color: #ff0000"}));
}

TEST(ExportStyles, OnlyTheDirectParentAsItStandsIsCompared) {
    // 2 is bold, 3 is bold and italic based on 2 (its bold is reset), 4 is bold based on 3:
    // 3's bold is gone by then, so 4 keeps it.
    const auto bold = [](FixedPart& f) {
        f.set(record::fontWeight, std::int16_t{700});
        f.set(record::charMask, f.get(record::charMask) | charbit::fontWeight);
    };
    const Bytes two = characterStyle(u"Two", bold);
    const Bytes three = characterStyle(u"Three", [&](FixedPart& f) {
        bold(f);
        f.set(record::parentIndex, std::int16_t{2});
        f.set(record::italic, std::uint8_t{1});
        f.set(record::charMask, f.get(record::charMask) | charbit::italic);
    });
    const Bytes four = characterStyle(u"Four", [&](FixedPart& f) {
        bold(f);
        // Position 3 is Three. The bold of Two, one step further up, is not looked for.
        f.set(record::parentIndex, std::int16_t{3});
    });
    // This depends on the styles being handled in table order. If Four were compared before Three
    // had lost its bold, the two would match and Four would have nothing left to declare.
    EXPECT_EQ(exportRecords({italicStyle(u"[NORMAL]"), two, three, four}),
              ruleText("Two", {"font-weight: bold"}) + ruleText("Three", {"font-style: italic"}) +
                  ruleText("Four", {"font-weight: bold"}));
}

TEST(ExportStyles, AParentBeyondTheTableCountsAsNone) {
    const Bytes orphan = characterStyle(u"Orphan", [](FixedPart& f) {
        f.set(record::italic, std::uint8_t{1});
        f.set(record::charMask, charbit::italic);
        // Far outside a table of two records. The style is written as one without a parent, with
        // no failure raised.
        f.set(record::parentIndex, std::int16_t{32000});
    });
    EXPECT_EQ(exportRecords({italicStyle(u"A"), orphan}), italicRule("A") + italicRule("Orphan"));
}

// The spacing of 100 differs from the parent's 150, so it is not left out for being equal: having
// a parent is what drops it. The style Alone has the same spacing and no parent, and keeps its
// line-height.
TEST(ExportStyles, SingleLineSpacingIsDroppedOnlyWhenComparedWithAParent) {
    const auto single = [](FixedPart& f) { f.set(record::lineSpacing, std::uint16_t{100}); };
    const Bytes base = plainParagraph(
        u"Base", [](FixedPart& f) { f.set(record::lineSpacing, std::uint16_t{150}); });
    const Bytes derived = plainParagraph(u"Derived", [&](FixedPart& f) {
        single(f);
        f.set(record::parentIndex, std::int16_t{2});
    });
    const std::string text =
        exportRecords({italicStyle(u"[NORMAL]"), base, derived, plainParagraph(u"Alone", single)});
    const std::size_t derivedRule = text.find("Derived {");
    const std::size_t aloneRule = text.find("Alone {");
    // Both positions must be real before they are used below, as substr throws when it starts at
    // npos.
    ASSERT_NE(derivedRule, std::string::npos);
    ASSERT_NE(aloneRule, std::string::npos);
    // Looks only at the text from Derived up to Alone, because the rule of Alone does hold a
    // line-height.
    EXPECT_EQ(text.substr(derivedRule, aloneRule - derivedRule).find("line-height"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("line-height: 100%", aloneRule), std::string::npos) << text;
}

// The length 2 is given explicitly, since the literal alone would end at its first unit and make a
// truly empty name, whose record would be skipped.
TEST(ExportStyles, ANameThatStartsWithItsTerminatorGivesAnEmptySelector) {
    // The name field holds a 0 unit before its end: the name is empty but the record is not
    // skipped, since its nameLength is above 2.
    const std::u16string name(u"\0x", 2);
    // With the selector empty, the rule begins with the space in front of its brace.
    EXPECT_EQ(exportRecords({italicStyle(name)}), italicRule(""));
}

TEST(ExportStyles, LongRulesAreWrittenWhole) {
    // 3000 characters make a rule head far beyond one formatted piece; 9000 one beyond the
    // sink's buffer, which goes to the sink directly.
    for (const std::size_t length : {3000u, 9000u}) {
        const std::u16string longName(length, u'n');
        std::vector<Bytes> records;
        std::string expected;
        // Several long rules in a row make each one start behind the output of the last, so lost
        // or reordered pieces would show.
        for (int i = 0; i < 5; ++i) {
            records.push_back(italicStyle(longName));
            expected += italicRule(std::string(length, 'n'));
        }
        // A short rule after the long ones shows that buffered text still comes out behind text
        // that went to the sink directly.
        records.push_back(italicStyle(u"Short"));
        expected += italicRule("Short");
        EXPECT_EQ(exportRecords(records), expected) << length;
    }
}

TEST(ExportStyles, EveryRuleIsMadeInTheSheetBeforeTheTextIsWrittenFromIt) {
    const Bytes quotedFace = characterStyle(u"Quoted face", [](FixedPart& f) {
        // The face brings quotes of its own, to show that the output has one pair and not two.
        setFace(f, "'Arial'");
        f.set(record::charMask, charbit::fontName);
    });
    const Bytes nothingToDeclare = characterStyle(u"Empty");
    css::Stylesheet sheet;
    const std::string text = exportRecords(
        {italicStyle(u"[NORMAL]"), quotedFace, nothingToDeclare, italicStyle(u"I")}, sheet);

    // A style with nothing to declare makes no rule. Values are kept without their enclosing
    // quotes, and the writer puts face names between quotes of its own.
    ASSERT_EQ(sheet.rules().size(), 2u);
    // Index 0 is the second record and index 1 the fourth, since [NORMAL] and Empty add nothing to
    // the sheet.
    const css::Rule& face = sheet.rules()[0];
    ASSERT_EQ(face.selectors().size(), 1u);
    EXPECT_EQ(face.selectors()[0].name(), "Quoted_face");
    ASSERT_EQ(face.declarations().size(), 1u);
    EXPECT_EQ(face.declarations()[0].propertyId(), css::prop::fontFamily);
    EXPECT_EQ(face.declarations()[0].value(), "Arial");
    const css::Rule& italic = sheet.rules()[1];
    EXPECT_EQ(italic.selectors()[0].name(), "I");
    ASSERT_EQ(italic.declarations().size(), 1u);
    EXPECT_EQ(italic.declarations()[0].propertyId(), css::prop::fontStyle);
    EXPECT_EQ(italic.declarations()[0].value(), "italic");
    // The sheet holds a bare Arial while the text has it quoted, so the quotes seen here come from
    // the writing step.
    EXPECT_EQ(text, ruleText("Quoted_face", {"font-family: 'Arial'"}) + italicRule("I"));
}

}  // namespace
}  // namespace telvo::test
