/*
 * Runs the import analysis on small sheets and checks what it reports: findings with their line
 * and column, the steps that explain each record, the rules as written, and the result block. Text
 * goes in as bytes, either 8-bit or as UTF-16 behind a byte order mark, and most helpers add the
 * terminator that ends it. Other helpers flatten a report into tuples or strings, so that whole
 * lists are compared at once and a surplus entry fails as surely as a lacking one. Lines and
 * columns count from 1.
 */
#include "diagnostics/import_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "golden_sheet.h"
#include "host_module.h"
#include "hostformat/style_record.h"

namespace telvo::diagnostics {
namespace {

// The extra byte is the NUL that c_str() guarantees, so even an empty string gives a span of one
// byte. The span points into `text` and must not outlive it.
std::span<const std::byte> withTerminator(const std::string& text) {
    return std::as_bytes(std::span(text.c_str(), text.size() + 1));
}

ImportReport analyse(const std::string& css) {
    return analyseImport(withTerminator(css));
}

using Found = std::tuple<std::string_view, std::uint32_t, std::uint32_t>;

// Keeps the report's order but leaves out the detail text, which has tests of its own.
std::vector<Found> found(const ImportReport& report) {
    std::vector<Found> out;
    for (const Finding& finding : report.findings) {
        out.emplace_back(codeOf(finding.reason), finding.at.line, finding.at.column);
    }
    return out;
}

// One line per finding, details included, for the message of a failed comparison.
std::string describe(const ImportReport& report) {
    std::string out;
    for (const Finding& finding : report.findings) {
        out += std::string(codeOf(finding.reason)) + " " + std::to_string(finding.at.line) + ":" +
               std::to_string(finding.at.column) + " " + finding.detail + "\n";
    }
    return out;
}

// `expected` is the complete list in report order, so a case also states which findings must not
// appear.
struct LintCase {
    std::string css;
    std::vector<Found> expected;
};

class Findings : public ::testing::TestWithParam<LintCase> {};

TEST_P(Findings, ReasonLineAndColumn) {
    const ImportReport report = analyse(GetParam().css);
    EXPECT_EQ(found(report), GetParam().expected) << describe(report);
}

// Columns point at what the finding is about. In "border: 1px solid red wavy" the unused term
// starts at column 27, while too many margin terms are told at the start of the value, column 13.
// In "color: red\nmargin-left: 1pt" no ";" ends the value, so it runs on: it is rejected at 1:12,
// the line break at 1:15 joins "red" to "margin-left", and the second colon is dropped at 2:12.
// Two spaces of indentation keep the words apart, so that case has no "words-joined" and its colon
// moves to column 14.
INSTANTIATE_TEST_SUITE_P(
    Lint, Findings,
    ::testing::Values(
        LintCase{"p { colr: red; color: red }", {{"unknown-property", 1, 5}}},
        LintCase{"p {\n  color: blu;\n}", {{"value-rejected", 2, 10}}},
        LintCase{"p { border: 1px solid red wavy }", {{"term-unused", 1, 27}}},
        LintCase{"p { margin: 1pt 2pt 3pt 4pt 5pt }", {{"too-many-terms", 1, 13}}},
        LintCase{"@import url(x.css);\np { color: red }", {{"at-rule-skipped", 1, 1}}},
        // The at-rule's block ends at the first "}": h1 becomes a rule, the last "}" is
        // selector text that never reaches a block.
        LintCase{"@media print {\n  p { color: red }\n  h1 { color: blue }\n}",
                 {{"at-rule-skipped", 1, 1}, {"selector-without-block", 4, 1}}},
        LintCase{"p { color: red }\nh1 ", {{"selector-without-block", 2, 1}}},
        LintCase{"h1; p { color: red }", {{"selector-without-block", 1, 1}}},
        LintCase{"{ color: red } p { color: red }", {{"block-without-selector", 1, 1}}},
        LintCase{"h1 {} p { color: red }", {{"empty-block", 1, 4}}},
        LintCase{"h1\n.note { color: red }", {{"words-joined", 1, 3}}},
        LintCase{
            "p { color: red\nmargin-left: 1pt }",
            {{"value-rejected", 1, 12}, {"words-joined", 1, 15}, {"characters-dropped", 2, 12}}},
        LintCase{"p { color: red\n  margin-left: 1pt }",
                 {{"value-rejected", 1, 12}, {"characters-dropped", 2, 14}}},
        LintCase{"p { color: red !important }",
                 {{"value-rejected", 1, 12}, {"important-left", 1, 16}}},
        LintCase{"p { font-family: Caf\xe9 }", {{"high-bytes-dropped", 1, 21}}},
        LintCase{"p { font-family: Arial, Helvetica }", {{"families-dropped", 1, 25}}},
        LintCase{"p { color: red }\np { margin-left: 1pt }", {{"repeated-name", 2, 1}}},
        LintCase{"p { text-align: Center }", {{"value-ignored", 1, 5}}},
        LintCase{"p { z-index: 3 }", {{"property-not-mapped", 1, 5}}},
        LintCase{"p { font-size: 2000pt }", {{"field-saturated", 1, 5}}},
        LintCase{"p { color red; font-weight: bold }", {{"declaration-incomplete", 1, 5}}},
        LintCase{"p { font_weight: bold }",
                 {{"unknown-property", 1, 5}, {"characters-dropped", 1, 9}}},
        LintCase{"p { margin-left: 0 }", {{"value-rejected", 1, 18}}},
        LintCase{":root { --bs-blue: #00f; --Gap: 1px }",
                 {{"custom-property", 1, 9}, {"custom-property", 1, 26}}},
        // Stored as written where any text passes; turned away elsewhere.
        LintCase{"body { font-family: var(--bs-font) }", {{"var-stored", 1, 21}}},
        LintCase{"p { quotes: VAR(--q) }", {{"property-not-mapped", 1, 5}, {"var-stored", 1, 13}}},
        LintCase{"p { color: var(--c) }", {{"value-rejected", 1, 12}}},
        LintCase{std::string(32767, 'a') + " { color: red }", {{"name-too-long", 1, 1}}},
        // A line ends at LF, CR or CR LF.
        LintCase{
            "p { color: red }\r\nq { colr: red }\rh1 { colr: x }\n\n b { colr: x }",
            {{"unknown-property", 2, 5}, {"unknown-property", 3, 6}, {"unknown-property", 5, 6}}}));

// The counterpart of the lint cases: shorthands and known values alone must raise nothing. The
// zero margin is written "0pt" here, since a bare 0 is rejected in the cases above.
TEST(Findings, ACleanSheetHasNone) {
    const ImportReport report = analyse(
        "h1 { font: bold 14pt Arial; margin: 6pt 0pt; color: #123456 }\n"
        "p.note { text-align: center; border: 1pt solid black }\n");
    EXPECT_EQ(report.code, 0);
    EXPECT_TRUE(report.findings.empty()) << describe(report);
}

// Positions count the characters of the text as written: a UTF-16 sheet gives the positions of
// its 8-bit twin, a surrogate pair counting as one character.
TEST(Findings, Utf16TextGivesThePositionsOfItsCharacters) {
    const std::u16string wide = u"\uFEFFp { font-family: x }\n/* \U0001F600 */ q { colr: red }";
    std::vector<std::byte> bytes(std::as_bytes(std::span(wide)).begin(),
                                 std::as_bytes(std::span(wide)).end());
    // Two zero bytes make one UTF-16 terminator.
    bytes.insert(bytes.end(), 2, std::byte{0});
    const ImportReport report = analyseImport(bytes);
    EXPECT_EQ(found(report), (std::vector<Found>{{"unknown-property", 2, 13}})) << describe(report);
}

// Wraps the text in a byte order mark and a NUL unit. The mark takes no column: a name at the
// start of the text is still found at 1:1.
ImportReport analyseUtf16(std::u16string_view css) {
    std::u16string text = u"\uFEFF";
    text += css;
    text.push_back(u'\0');
    return analyseImport(std::as_bytes(std::span(text)));
}

// The details of one kind of finding, in report order; empty when the report has none of that
// kind.
std::vector<std::string> details(const ImportReport& report, std::string_view code) {
    std::vector<std::string> out;
    for (const Finding& finding : report.findings) {
        if (codeOf(finding.reason) == code) {
            out.push_back(finding.detail);
        }
    }
    return out;
}

// A selector whose characters the code page lacks reaches the host changed: every such name is
// told with what was written and what the host receives, also one that then repeats a name.
TEST(Findings, NamesTheCodePageChangesAreTold) {
    const ImportReport report = analyseUtf16(
        u".\u65E5\u672C { color: red } .\u4E2D\u6587 { font-weight: bold }\n"
        u".\u03A9mega, p.caf\u00E9, \U0001F600x { color: blue }");
    EXPECT_EQ(found(report), (std::vector<Found>{{"name-changed", 1, 1},
                                                 {"name-changed", 1, 20},
                                                 {"repeated-name", 1, 20},
                                                 {"name-changed", 2, 1},
                                                 {"name-changed", 2, 17}}))
        << describe(report);
    // The emoji turns into two question marks, one for each half of its surrogate pair. The Greek
    // capital becomes a plain "O", so its detail has no remark about "?".
    EXPECT_EQ(details(report, "name-changed"),
              (std::vector<std::string>{
                  "the name \".\u65E5\u672C\" reaches the host as \".??\": the ANSI code page "
                  "has no \"\u65E5\", \"\u672C\", and export writes \"?\", which no selector holds",
                  "the name \".\u4E2D\u6587\" reaches the host as \".??\": the ANSI code page "
                  "has no \"\u4E2D\", \"\u6587\", and export writes \"?\", which no selector holds",
                  "the name \".\u03A9mega\" reaches the host as \".Omega\": the ANSI code page has "
                  "no \"\u03A9\"",
                  "the name \"\U0001F600x\" reaches the host as \"??x\": the ANSI code page has no "
                  "\"\U0001F600\", and export writes \"?\", which no selector holds"}));
}

// A detail quotes what the sheet wrote as written, and in single quotes around double ones.
TEST(Findings, DetailsQuoteTheTextAsWritten) {
    // `utf16` picks the encoding the text is analysed in. It matters because high bytes are
    // dropped from values in 8-bit text, which the last case relies on.
    struct Case {
        std::u16string css;
        bool utf16;
        std::string code;
        std::string detail;
    };
    const std::vector<Case> cases{
        {u"p { font-family: \"\u65E5\u672C\" }", true, "characters-dropped",
         "'\"\u65E5\u672C\"' is read as '\"\"'"},
        {u"p { font_weight: bold }", false, "characters-dropped",
         "\"font_weight\" is read as the name \"fontweight\""},
        {u"p { font-family: Caf\u00E9 }", false, "high-bytes-dropped",
         "bytes 0x80-0xFF are dropped from values: \"Caf\u00E9\" is read as \"Caf\""},
    };
    for (const Case& c : cases) {
        std::string narrow;
        // Each unit becomes one byte, so U+00E9 turns into 0xE9. That only works up to U+00FF; the
        // case with wider characters sets `utf16` and does not use `narrow`.
        for (const char16_t unit : c.css) {
            narrow.push_back(static_cast<char>(unit));
        }
        const ImportReport report = c.utf16 ? analyseUtf16(c.css) : analyse(narrow);
        EXPECT_EQ(details(report, c.code), std::vector<std::string>{c.detail}) << describe(report);
    }
}

// The step of the record that changed the fixed part at `offset`; null for none.
const Step* stepChanging(const RecordExplanation& record, std::size_t offset) {
    // A change covers its offset up to, but not including, offset plus size: 4 bytes at offset 8
    // cover 8 to 11. The first matching step wins, and the pointer is good only as long as the
    // record is.
    for (const Step& step : record.steps) {
        for (const FixedChange& change : step.changes) {
            if (change.offset <= offset && offset < change.offset + change.after.size()) {
                return &step;
            }
        }
    }
    return nullptr;
}

// Follows one field back to the sheet: the font size of ".a" is set in rule 1 and again by the
// font shorthand in rule 2.
TEST(Explanation, AFieldNamesTheDeclarationTheShorthandAndWhatItReplaced) {
    const ImportReport report = analyse(".a { font-size: 10pt }\n.a { font: bold 12pt Arial }");
    // Two rules with the same name merge into one record, which takes its position from the first
    // of them.
    ASSERT_EQ(report.records.size(), 1U);
    const RecordExplanation& record = report.records[0];
    EXPECT_EQ(record.name, ".a");
    EXPECT_EQ(record.at, (Position{1, 1}));

    const Step* size = stepChanging(record, hostformat::record::fontSize.offset);
    ASSERT_NE(size, nullptr);
    ASSERT_EQ(size->sources.size(), 1U);
    const StepSource& source = size->sources[0];
    // `stored` is the single property the shorthand was split into, `written` is the declaration
    // as it stands in the sheet. Both positions belong to rule 2, the declaration's at 2:6 and the
    // rule's at 2:1.
    EXPECT_EQ(source.declaration.stored, "font-size: 12pt");
    EXPECT_EQ(source.declaration.written, "font: bold 12pt Arial");
    EXPECT_TRUE(source.declaration.fromShorthand);
    EXPECT_EQ(source.declaration.at, (Position{2, 6}));
    EXPECT_EQ(source.declaration.ruleAt, (Position{2, 1}));
    // The size that lost is kept with its own position in rule 1, so a reader can see what was
    // overridden and where.
    ASSERT_EQ(source.replaced.size(), 1U);
    EXPECT_EQ(source.replaced[0].stored, "font-size: 10pt");
    EXPECT_EQ(source.replaced[0].at, (Position{1, 6}));
    EXPECT_FALSE(source.replaced[0].fromShorthand);
    // The same step set the size's mask bit.
    const auto mask = std::ranges::find_if(size->changes, [](const FixedChange& change) {
        return change.offset <= hostformat::record::charMask.offset &&
               hostformat::record::charMask.offset < change.offset + change.after.size();
    });
    ASSERT_NE(mask, size->changes.end());
    // A change may begin before the mask, so the mask's place inside it is the difference of the
    // two offsets.
    const std::size_t at = hostformat::record::charMask.offset - mask->offset;
    // A nonzero XOR means that at least one bit of the mask byte differs before and after the
    // step.
    EXPECT_NE(mask->after[at] ^ mask->before[at], std::byte{0});

    const Step* weight = stepChanging(record, hostformat::record::fontWeight.offset);
    ASSERT_NE(weight, nullptr);
    ASSERT_EQ(weight->sources.size(), 1U);
    EXPECT_EQ(weight->sources[0].declaration.stored, "font-weight: bold");
    // Rule 1 gave no weight, so nothing was replaced although the font shorthand supplied several
    // properties at once.
    EXPECT_TRUE(weight->sources[0].replaced.empty());
}

// The table block comes in two parts, its display head and its payload; both steps name the
// whole block.
TEST(Explanation, BlocksAreWholeAndDefaultsAreSteps) {
    const ImportReport report = analyse("td { display: table-cell; padding: 2pt }");
    ASSERT_EQ(report.records.size(), 1U);
    std::vector<std::uint32_t> stepsWithTheTable;
    bool defaultStep = false;
    for (std::size_t i = 0; i < report.records[0].steps.size(); ++i) {
        const Step& step = report.records[0].steps[i];
        for (const AppendedBlock& block : step.blocks) {
            // Has to stop the test here, since the next line reads the first byte.
            ASSERT_GE(block.bytes.size(), 8U);
            // A block's first byte holds its total length; comparing it with the size shows that
            // the step carries the whole block and not just the part it added.
            EXPECT_EQ(std::to_integer<std::size_t>(block.bytes[0]), block.bytes.size());
            // Index 0 is the display block. Each step that lists it is noted, and the head and the
            // payload must come to exactly two.
            if (block.index == 0) {
                EXPECT_EQ(block.id, hostformat::extblock::display);
                stepsWithTheTable.push_back(static_cast<std::uint32_t>(i));
            }
        }
        // A step without sources stems from no declaration of the sheet, which is how a default
        // shows.
        defaultStep = defaultStep || step.sources.empty();
    }
    EXPECT_EQ(stepsWithTheTable.size(), 2U);
    EXPECT_TRUE(defaultStep) << "the list word every paragraph style gets";
}

// "SELECTORS @BEGIN-END: NAME: VALUE @AT [+ when stored]; ..." a rule, rules apart by " | ".
std::string writtenRules(const ImportReport& report) {
    const auto at = [](Position p) {
        return std::to_string(p.line) + ":" + std::to_string(p.column);
    };
    std::string out;
    for (const WrittenRule& rule : report.rules) {
        // The separator goes in front of every rule but the first.
        out += out.empty() ? "" : " | ";
        for (const std::string& selector : rule.selectors) {
            out += selector + ",";
        }
        // The end is the position of the closing brace itself: the rule "a, b { ... }" of the
        // first case, 37 characters long, gives 1:1-1:37.
        out += " @" + at(rule.begin) + "-" + at(rule.end) + ":";
        for (const WrittenDeclaration& d : rule.declarations) {
            // The " +" is left out for a declaration that was read but not stored, such as
            // "font-size: large" or "margin: 0".
            out += " " + d.name + ": " + d.value + " @" + at(d.at) + (d.stored ? " +" : "") + ";";
        }
    }
    return out;
}

// "c { }", "e{}" and the block without a selector leave no rule, while "f{ ; }" leaves one with no
// declarations. After the @media block its last "}" becomes part of the next selector, so that
// rule is named "}b" and begins at 1:33. A shorthand is listed once, as written, not split into
// its properties.
TEST(WrittenRules, HoldEveryDeclarationTheGrammarReadWithItsRule) {
    const std::pair<std::string, std::string> cases[] = {
        {"a, b { color: red; font-size: large }\nc { }\nd { x-unknown: 1; margin: 0 }",
         "a,b, @1:1-1:37: color: red @1:8 +; font-size: large @1:20; | "
         "d, @3:1-3:29: x-unknown: 1 @3:5; margin: 0 @3:19;"},
        {"{ color: red } a{color:blue;}/* b { color: green } */e{}\nf{ ; }",
         "a, @1:16-1:29: color: blue @1:18 +; | f, @2:1-2:6:"},
        {"@media print { a { color: red } }\nb { font: bold 12pt Arial, serif }",
         "}b, @1:33-2:34: font: bold 12pt Arial, serif @2:5 +;"},
    };
    for (const auto& [css, expected] : cases) {
        const ImportReport report = analyse(css);
        EXPECT_EQ(writtenRules(report), expected) << css;
        // The count is kept apart from the list, so the two must agree.
        EXPECT_EQ(report.ruleCount, report.rules.size()) << css;
    }
}

// Analysing a sheet must not alter the import: the result block has to equal, byte for byte, the
// one the filter gives for the same text. The second sheet includes a value that is rejected, so
// findings are raised along the way.
TEST(ObservedImport, GivesTheResultBlockOfTheFilter) {
    for (const std::string& css :
         {test::goldenSheet(), std::string("p { color: red !important; font: 12pt Arial }")}) {
        const ImportReport report = analyse(css);
        ASSERT_EQ(report.code, 0);
        EXPECT_EQ(report.resultBlock, test::importedBlock(css.c_str()));
    }
}

// The bytes of `text` in a heap block of exactly their size, so that a read past the span's end
// is an overrun the address sanitizer reports.
std::unique_ptr<std::byte[]> exactCopy(std::span<const std::byte> text) {
    // No spare byte follows the text. Reading from the string itself would hide an overrun,
    // because a std::string keeps a NUL behind its characters.
    auto copy = std::make_unique<std::byte[]>(text.size());
    std::ranges::copy(text, copy.get());
    return copy;
}

// A span without the terminator ends where the span does: it reports what the same text with
// its terminator reports, and reads nothing past its end.
TEST(ObservedImport, ASpanWithoutItsTerminatorEndsAtItsEnd) {
    // The reference report comes from the terminated 8-bit text. The same sheet then goes in
    // without a terminator as 8-bit, as UTF-16, and as UTF-16 with one odd byte at the end.
    const std::string css = "h1 { colr: red; font-size: 14pt }";
    const std::u16string wide = u"\uFEFFh1 { colr: red; font-size: 14pt }";
    const ImportReport expected = analyse(css);
    ASSERT_EQ(expected.code, 0);
    ASSERT_EQ(found(expected), (std::vector<Found>{{"unknown-property", 1, 6}}));
    // A span over the string covers its characters only, so the terminator is left out here,
    // unlike in withTerminator.
    const auto narrowBytes = std::as_bytes(std::span(css));
    const auto wideBytes = std::as_bytes(std::span(wide));
    std::vector<std::vector<std::byte>> texts{{narrowBytes.begin(), narrowBytes.end()},
                                              {wideBytes.begin(), wideBytes.end()}};
    // A last half unit is not a character.
    texts.push_back(texts.back());
    texts.back().push_back(std::byte{'x'});
    for (const std::vector<std::byte>& text : texts) {
        const auto copy = exactCopy(text);
        const ImportReport report = analyseImport(std::span(copy.get(), text.size()));
        EXPECT_EQ(report.code, 0) << text.size();
        // All three texts must give the finding at 1:6, so neither the encoding nor the byte order
        // mark shifts a position.
        EXPECT_EQ(found(report), found(expected)) << describe(report);
        EXPECT_EQ(report.resultBlock, expected.resultBlock) << text.size();
    }
    // A terminator within the span still ends the text.
    const std::string cut = css + '\0' + "p { color: red }";
    // The size of `cut` counts the inner NUL and the rule behind it, so the span reaches past the
    // terminator. If the "p" rule were read, the result block would differ from the expected one.
    const auto copy = exactCopy(std::as_bytes(std::span(cut)));
    EXPECT_EQ(analyseImport(std::span(copy.get(), cut.size())).resultBlock, expected.resultBlock);
}

// Two failures with codes of their own: a text that is empty gives 1, a text that holds only a
// comment, and so no style, gives 9.
TEST(ObservedImport, FailsAsTheFilterDoes) {
    EXPECT_EQ(analyse("").code, 1);
    EXPECT_EQ(analyse("/* nothing */").code, 9);
}

}  // namespace
}  // namespace telvo::diagnostics
