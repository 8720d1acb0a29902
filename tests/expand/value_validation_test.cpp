/*
 * Holds isValidValue to a list of verdicts and then holds the acceptsNoValue table to
 * isValidValue. Four tests pass rows of property, value and expected verdict to one shared loop;
 * the last walks the property ids and tries a fixed set of samples on each. No state is shared, so
 * rows and tests can be added or moved freely. The verdicts are this function's own, not those of
 * CSS, which allows for example a margin of 0.
 */
#include "expand/value_validation.h"

#include <gtest/gtest.h>

#include <string_view>

#include "css/properties.h"

namespace telvo::expand {
namespace {

namespace prop = css::prop;

struct Case {
    css::PropertyId id;
    std::string_view value;
    bool accepted;
};

// Uses EXPECT, not ASSERT, so one wrong row does not hide the rows after it; the property and the
// quoted value in the message tell which row failed.
void expectJudgements(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(isValidValue(c.id, c.value), c.accepted)
            << css::propertyName(c.id) << ": \"" << c.value << '"';
    }
}

// Neighbouring properties differ on purpose: height takes auto and width does not, textIndent
// takes a minus sign and zIndex does not. The empty string passes for orphans but fails for
// lineHeight.
TEST(IsValidValue, LengthsAndDigitStrings) {
    expectJudgements({
        {prop::marginTop, "12px", true},      {prop::marginTop, "12PX", true},
        {prop::marginTop, "10%", true},       {prop::marginTop, "0", false},
        {prop::marginTop, "auto", false},     {prop::width, "10px", true},
        {prop::width, "auto", false},         {prop::height, "auto", true},
        {prop::height, "AUTO", true},         {prop::fontSize, "12", true},
        {prop::fontSize, "12pt", true},       {prop::fontSize, "12.5", false},
        {prop::fontSize, "large", false},     {prop::fontSize, "smaller", false},
        {prop::lineHeight, "1.5", false},     {prop::lineHeight, "normal", true},
        {prop::lineHeight, "", false},        {prop::zIndex, "-1", false},
        {prop::zIndex, "10", true},           {prop::zIndex, "auto", true},
        {prop::orphans, "2", true},           {prop::orphans, "", true},
        {prop::widows, "two", false},         {prop::outlineWidth, "auto", false},
        {prop::outlineWidth, "Thick", true},  {prop::borderTopWidth, "thin", true},
        {prop::borderTopWidth, "3px", true},  {prop::textIndent, "-1em", true},
        {prop::verticalAlign, "10px", false},
    });
}

// Letter case does not matter, but the value is judged as it stands: quotes or a trailing
// !important make a good colour name fail.
TEST(IsValidValue, Colours) {
    expectJudgements({
        {prop::color, "red", true},
        {prop::color, "Red", true},
        {prop::color, "RGB(1,2,3)", true},
        {prop::color, "#A0B", true},
        {prop::color, "'red'", false},
        {prop::color, "red !important", false},
        {prop::color, "transparent", false},
        {prop::color, "inherit", false},
        {prop::backgroundColor, "ButtonFace", true},
        {prop::borderLeftColor, "#12345g", false},
        {prop::textDecorationColor, "blue", true},
        {prop::outlineColor, "invert", true},
        {prop::outlineColor, "green", true},
    });
}

// "solid red" begins with an accepted keyword and still fails, so matching a prefix would break
// this test. Each property has its own words: both suits clear but not float_.
TEST(IsValidValue, KeywordsMustBeTheWholeValue) {
    expectJudgements({
        {prop::borderTopStyle, "Solid", true},
        {prop::borderTopStyle, "solid red", false},
        {prop::borderTopStyle, "wavy", false},
        {prop::outlineStyle, "outset", true},
        {prop::listStyleType, "hebrew", false},
        {prop::listStyleType, "georgian", true},
        {prop::listStyleType, "none", true},
        {prop::display, "compact", false},
        {prop::display, "marker", false},
        {prop::display, "table-caption", true},
        {prop::display, "BLOCK", true},
        {prop::textAlign, "-konq-center", false},
        {prop::textAlign, "justify", true},
        {prop::fontWeight, "900", true},
        {prop::fontWeight, "950", false},
        {prop::fontStyle, "normal", true},
        {prop::fontVariant, "small-caps", true},
        {prop::pageBreakInside, "always", false},
        {prop::pageBreakBefore, "always", true},
        {prop::position, "fixed", true},
        {prop::backgroundAttachment, "fixed", true},
        {prop::clear, "both", true},
        {prop::float_, "both", false},
        {prop::whiteSpace, "inherit", false},
    });
}

// The last three rows give raw numbers as ids; even 0 and 0xFFFF must get the answer false.
TEST(IsValidValue, AnyTextAndNoValue) {
    expectJudgements({
        {prop::fontFamily, "Arial important", true},
        {prop::fontFamily, "inherit", true},
        {prop::fontFamily, "", true},
        {prop::textDecoration, "", true},
        {prop::quotes, "'<' '>'", true},
        {prop::quotes, "", false},
        {prop::backgroundImage, "url(a.png)", false},
        {prop::cursor, "pointer", false},
        {prop::content, "'x'", false},
        {prop::clip, "auto", false},
        {prop::size, "auto", false},
        {prop::outline, "thin solid red", false},
        {prop::margin, "1px", false},
        {prop::font, "12pt Arial", false},
        {0, "red", false},
        {103, "red", false},
        {0xFFFF, "", false},
    });
}

// The table the unobserved intake drops values by, against the judgement itself.
TEST(AcceptsNoValue, MarksExactlyThePropertiesThatRejectEverySample) {
    constexpr std::string_view samples[] = {"",     "0",    "1px",  "12",     "red", "#fff",
                                            "auto", "none", "thin", "normal", "x",   "inherit"};
    // Entry 0 is checked by itself because the loop starts at 1. It runs up to propertyCount
    // inclusive, so the table needs propertyCount + 1 entries.
    EXPECT_TRUE(acceptsNoValue[0]);
    for (css::PropertyId id = 1; id <= css::propertyCount; ++id) {
        bool anyAccepted = false;
        for (const std::string_view sample : samples) {
            anyAccepted = anyAccepted || isValidValue(id, sample);
        }
        // Only one direction is asserted: twelve samples can refute a mark, but cannot prove that
        // an unmarked property accepts something.
        if (acceptsNoValue[id]) {
            EXPECT_FALSE(anyAccepted) << css::propertyName(id);
        }
    }
    // An empty table would pass the loop above; these named properties make it fail.
    for (const css::PropertyId id : {prop::content, prop::cursor, prop::backgroundPosition,
                                     prop::textShadow, prop::margin, prop::font}) {
        EXPECT_TRUE(acceptsNoValue[id]) << css::propertyName(id);
    }
    // Each of these accepts some value, so a mark here would lose valid input.
    for (const css::PropertyId id :
         {prop::color, prop::width, prop::display, prop::fontFamily, prop::quotes, prop::zIndex}) {
        EXPECT_FALSE(acceptsNoValue[id]) << css::propertyName(id);
    }
}

}  // namespace
}  // namespace telvo::expand
