/*
 * Checks the CSS declarations that the paragraph fields of a style record turn into. Each case
 * fills a record's fixed part through a setup function, exports that one record, cuts the rule's
 * head and its closing font-style declaration away, and compares what is left as exact text. The
 * order of declarations and the line breaks between them are therefore part of what is tested.
 * Lengths go in as twips and come out as points, except border widths, which become whole pixels
 * that depend on the density.
 */
#include <gtest/gtest.h>

#include "expected_text.h"
#include "export_fixture.h"

namespace telvo::test {
namespace {

using hostformat::FixedPart;
namespace record = hostformat::record;

// The paragraph part of a style's text: its character part is "font-style: normal" alone.
std::string paragraphText(std::u16string_view name, const std::function<void(FixedPart&)>& setup,
                          int pixelsPerInch = 96) {
    // The whole rule is exported first and then trimmed at both ends, so a change to the rule's
    // frame shows up here in all the tests at once.
    std::string text = exportRecords({plainParagraph(name, setup)}, pixelsPerInch);
    const std::string tail = ";\r\n\tfont-style: normal;\r\n}\r\n";
    EXPECT_TRUE(text.ends_with(tail)) << text;
    text.resize(text.size() - tail.size());
    // The searched text is five characters long (space, brace, CR, LF, tab), hence head + 5 below:
    // the result starts at the first declaration and leaves the selector out.
    const std::size_t head = text.find(" {\r\n\t");
    return text.substr(head + 5);
}

TEST(ParagraphDeclarations, RowsInTheirOrder) {
    struct Case {
        const char* what;
        std::function<void(FixedPart&)> setup;
        std::string expected;
    };
    // What a record with no fields set gives; several cases below append their own declarations to
    // it.
    const std::string plain =
        "text-align: left;\r\n\tmargin: 0pt 0pt 0pt 0pt;\r\n\ttext-indent: 0pt";
    const Case cases[] = {
        {"nothing set", {}, plain},
        {"alignment and breaks",
         [](FixedPart& f) {
             // The two top bits give justify, and the five low flags add the break, widow and
             // orphan lines. Two of those flags write a widows and orphans pair each, so both
             // pairs stay in the text, and a CSS reader takes the later one, 4.
             f.set(record::paraFlags,
                   std::uint16_t{0xC000 | 0x0001 | 0x0008 | 0x0010 | 0x0020 | 0x0080});
         },
         "text-align: justify;\r\n\tpage-break-inside: avoid;\r\n\tpage-break-after: "
         "avoid;\r\n\tpage-break-before: always;\r\n\twidows: 2;\r\n\torphans: 2;\r\n\twidows: "
         "4;\r\n\torphans: 4;\r\n\tmargin: 0pt 0pt 0pt 0pt;\r\n\ttext-indent: 0pt"},
        {"margins",
         [](FixedPart& f) {
             f.set(record::paraFlags, std::uint16_t{0x8000});
             // A point is 20 twips, so 240 gives 12pt and -30 gives -1.5pt. The margin shorthand
             // runs top, right, bottom, left, which is why the fields are set in that order.
             f.set(record::spaceBefore, std::int16_t{240});
             f.set(record::rightIndent, std::int16_t{-30});
             f.set(record::spaceAfter, std::int16_t{120});
             f.set(record::leftIndent, std::int16_t{720});
             f.set(record::firstIndent, std::int16_t{-360});
         },
         "text-align: center;\r\n\tmargin: 12pt -1.5pt 6pt 36pt;\r\n\ttext-indent: -18pt"},
        {"exact line height",
         [](FixedPart& f) { f.set(record::lineSpacing, std::uint16_t{0x8000 + 240}); },
         plain + ";\r\n\tline-height: 12pt"},
        {"zero exact line height",
         [](FixedPart& f) { f.set(record::lineSpacing, std::uint16_t{0x8000}); },
         plain + ";\r\n\tline-height: 0pt"},
        {"percent line height",
         [](FixedPart& f) { f.set(record::lineSpacing, std::uint16_t{150}); },
         plain + ";\r\n\tline-height: 150%"},
        {"double border, no side",
         [](FixedPart& f) { f.set(record::borderFlags, std::uint16_t{0x40}); }, plain},
        {"border on all sides",
         [](FixedPart& f) {
             // 0x4F joins the double line bit 0x40 with all four side bits. A distance of 0 still
             // writes its padding.
             f.set(record::borderFlags, std::uint16_t{0x4F});
             f.set(record::borderWidth, std::uint16_t{30});
             f.set(record::borderDistance, std::uint16_t{0});
         },
         plain + ";\r\n\tborder-color: black;\r\n\tborder-style: double;\r\n\tborder-width: "
                 "2px;\r\n\tpadding: 0pt"},
        {"bullet list",
         [](FixedPart& f) {
             // For a list, the list-style declarations take the place of text-indent. The negative
             // first indent shows up as position outside; the list cases below leave it unset and
             // get inside.
             f.set(record::listKind, std::int16_t{record::bulletList});
             f.set(record::firstIndent, std::int16_t{-360});
             f.set(record::bulletChar, record::roundBullet);
         },
         "text-align: left;\r\n\tmargin: 0pt 0pt 0pt 0pt;\r\n\tlist-style-type: "
         "disc;\r\n\tlist-style-position: outside"},
        {"list kind 0 counts as a list",
         [](FixedPart& f) { f.set(record::listKind, std::int16_t{0}); },
         "text-align: left;\r\n\tmargin: 0pt 0pt 0pt 0pt;\r\n\tlist-style-type: "
         "disc;\r\n\tlist-style-position: inside"},
        {"square bullets",
         [](FixedPart& f) {
             // The marker follows the bullet character here: the same position as the case above,
             // but square instead of disc.
             f.set(record::listKind, std::int16_t{9});
             f.set(record::bulletChar, record::squareBullet);
         },
         "text-align: left;\r\n\tmargin: 0pt 0pt 0pt 0pt;\r\n\tlist-style-type: "
         "square;\r\n\tlist-style-position: inside"},
        {"roman numbers",
         [](FixedPart& f) { f.set(record::listKind, std::int16_t{record::upperRomanList}); },
         "text-align: left;\r\n\tmargin: 0pt 0pt 0pt 0pt;\r\n\tlist-style-type: "
         "upper-roman;\r\n\tlist-style-position: inside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(paragraphText(u"Para", c.setup), c.expected);
    }
}

TEST(ParagraphDeclarations, BodyGetsNeitherMarginNorIndent) {
    // The name is matched whatever its case, and such a style loses both margin and text-indent.
    for (const char16_t* name : {u"body", u"BODY", u"bOdY"}) {
        EXPECT_EQ(paragraphText(name, {}), "text-align: left");
    }
    // The whole name has to match; one that merely begins with body keeps its margin and indent.
    EXPECT_EQ(paragraphText(u"body2", {}),
              "text-align: left;\r\n\tmargin: 0pt 0pt 0pt 0pt;\r\n\ttext-indent: 0pt");
}

TEST(ParagraphDeclarations, BorderSideListsAndPixelWidths) {
    struct Case {
        std::uint16_t sides;
        std::uint16_t widthTwips;
        const char* width;
        const char* padding;
    };
    // At 96 pixels an inch: 15 twips are 1px, 8 round up to 1px, 7 down to 0px.
    const Case cases[] = {
        {15, 30, "2px", "1pt"},
        {12, 30, "2px 0px", "1pt 0pt"},
        {3, 30, "0px 2px", "0pt 1pt"},
        {4, 30, "2px 0px 0px", "1pt 0pt 0pt"},
        {7, 30, "2px 2px 0px", "1pt 1pt 0pt"},
        {1, 30, "0px 0px 0px 2px", "0pt 0pt 0pt 1pt"},
        {6, 30, "2px 2px 0px 0px", "1pt 1pt 0pt 0pt"},
        {15, 15, "1px", "1pt"},
        {15, 8, "1px", "1pt"},
        {15, 7, "0px", "1pt"},
    };
    // The side bits are 1 left, 2 right, 4 top and 8 bottom, and the values follow the CSS
    // shorthand in its shortest form. So 12, top and bottom, needs two values, while 1, left
    // alone, needs all four: 0px 0px 0px 2px.
    for (const Case c : cases) {
        SCOPED_TRACE(testing::Message() << c.sides << " " << c.widthTwips);
        const std::string text = paragraphText(u"Boxed", [&](FixedPart& f) {
            f.set(record::borderFlags, c.sides);
            f.set(record::borderWidth, c.widthTwips);
            // 20 twips make the 1pt of padding expected on the sides that are switched on.
            f.set(record::borderDistance, std::uint16_t{20});
        });
        // The comparison covers the end of the text from border-style on, so the declarations
        // before it play no part in this test.
        const std::string tail = std::string("border-style: solid;\r\n\tborder-width: ") + c.width +
                                 ";\r\n\tpadding: " + c.padding;
        EXPECT_TRUE(text.ends_with(tail)) << text;
    }
}

TEST(ParagraphDeclarations, BorderWidthsFollowTheDensity) {
    const std::string text = paragraphText(
        u"Boxed",
        [](FixedPart& f) {
            f.set(record::borderFlags, std::uint16_t{15});
            f.set(record::borderWidth, std::uint16_t{30});
        },
        192);
    // At 192 pixels an inch the same 30 twips give 30 * 192 / 1440 = 4 pixels, twice the width at
    // 96.
    EXPECT_NE(text.find("border-width: 4px"), std::string::npos) << text;
}

}  // namespace
}  // namespace telvo::test
