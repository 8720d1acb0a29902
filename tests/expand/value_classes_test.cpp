/*
 * Checks the classifiers that tell whether a term is a length, a digit string, a colour or a
 * border width keyword. Lengths and colours have a strict form and an InAnyCase form, which differ
 * in the letter case they allow for units and for rgb. isColor is also checked for what it does to
 * a string handed to it, and against every row of the two colour name tables.
 */
#include "expand/value_classes.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "values/color_names.h"

namespace telvo::expand {
namespace {

struct Case {
    std::string_view text;
    bool expected;
};

// The number part is loose: a minus sign, digits and dots in any number, so "-px" and "1.2.3pt"
// pass, but it must not be missing, so "px" fails. Text behind the unit is not looked at, which
// lets "12pxq" and "12%x" through.
TEST(IsLength, NumberThenPercentOrTwoUnitLetters) {
    const Case cases[] = {
        {"12px", true},   {"-1.5em", true}, {".5in", true},    {"12%", true},  {"12%x", true},
        {"12pxq", true},  {"1cm", true},    {"1mm", true},     {"1pt", true},  {"1pc", true},
        {"-px", true},    {".em", true},    {"1.2.3pt", true}, {"-%", true},   {"12", false},
        {"0", false},     {"-", false},     {"+1px", false},   {"12p", false}, {"12ex", false},
        {"12 px", false}, {"12PX", false},  {"px", false},     {"", false},    {"a12px", false},
        {"--1px", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isLength(c.text), c.expected) << '"' << c.text << '"';
    }
}

// Only the letter case is relaxed. The set of units stays the same, so 12EX is still refused, and
// PX still lacks its number part.
TEST(IsLengthInAnyCase, TheUnitMayBeUpperCase) {
    const Case cases[] = {
        {"12PX", true}, {"1Em", true},  {"-.5IN", true}, {"12%", true},
        {"12", false},  {"12P", false}, {"12EX", false}, {"PX", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isLengthInAnyCase(c.text), c.expected) << '"' << c.text << '"';
    }
}

// Empty text passes because it has no character that could fail; a caller that needs a number has
// to test for it. The byte 0xB2 lies outside ASCII and is no digit.
TEST(IsDigits, EveryCharacterADecimalDigit) {
    const Case cases[] = {
        {"12", true},  {"", true},    {"0123456789", true}, {"12.5", false},
        {"-1", false}, {"1 ", false}, {"\xB2", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isDigits(c.text), c.expected) << '"' << c.text << '"';
    }
}

// A string argument can be changed even when the answer is false: trailing blanks are cut and
// names are lower-cased, so Transparent is refused and left as transparent. RGB(1,2,3) is refused
// although it reads rgb(1,2,3) afterwards. Hash colours keep their case.
TEST(IsColor, ClassifiesAndLeavesTheTermAsStored) {
    struct ColorCase {
        std::string_view text;
        bool expected;
        std::string_view after;
    };
    const ColorCase cases[] = {
        {"rgb(1,2,3)", true, "rgb(1,2,3)"},
        {"rgbx", true, "rgbx"},
        {"rgb(", true, "rgb("},
        {"#abc", true, "#abc"},
        {"#A0b1C2", true, "#A0b1C2"},
        {"Red", true, "red"},
        {"ButtonFace", true, "buttonface"},
        {"red \t", true, "red"},
        {"rg", false, "rg"},
        {"re  ", false, "re"},
        {"#abcd", false, "#abcd"},
        {"#12345g", false, "#12345g"},
        {"Transparent", false, "transparent"},
        {"RGB(1,2,3)", false, "rgb(1,2,3)"},
        {"graytext", false, "graytext"},
    };
    for (const ColorCase& c : cases) {
        // isColor writes into its argument, so every case needs a copy of its own; the table only
        // views literals.
        std::string term(c.text);
        EXPECT_EQ(isColor(term), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(term, c.after) << '"' << c.text << '"';
    }
}

// Accepts the capital RGB that isColor refuses. The three letters are enough, as "rGb" shows, and
// hash colours need three or six digits as before.
TEST(IsColorInAnyCase, RgbMayBeUpperCase) {
    const Case cases[] = {
        {"RGB(1,2,3)", true}, {"rGb", true},  {"Red", true},    {"#A0b1C2", true},
        {"RG", false},        {"RGX", false}, {"#abcd", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isColorInAnyCase(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(IsColor, EveryNameOfBothListsInAnyCaseAndNoNearMiss) {
    const auto expectName = [](std::string_view name) {
        std::string upper(name);
        for (char& c : upper) {
            // Shifts without a test, so the names in both tables must consist of the letters a to
            // z.
            c = static_cast<char>(c - 'a' + 'A');
        }
        EXPECT_TRUE(isColor(name)) << name;
        EXPECT_TRUE(isColor(std::string_view(upper))) << upper;
        // A longer text, and "@" in place of the last letter: "@" folds to "`", no letter.
        EXPECT_FALSE(isColor(std::string(name) + "s")) << name;
        // For red this gives "RE@". The sign stands directly before A in ASCII, at the very edge
        // of the letter range, and the name must not be empty.
        upper.back() = '@';
        EXPECT_FALSE(isColor(std::string_view(upper))) << name;
    };
    // The tables themselves are walked, so a name added to them is tested with no change here.
    for (const values::NamedColor& row : values::namedColors) {
        expectName(row.name);
    }
    for (const values::SystemColorName& row : values::systemColorNames) {
        expectName(row.name);
    }
}

// 0 means "no keyword", which is also the answer for a real width such as 2px, so lengths have to
// be recognised separately. The whole text must match: "thin " with its space gives 0.
TEST(BorderWidthPixels, KeywordsInAnyCase) {
    struct WidthCase {
        std::string_view text;
        int pixels;
    };
    const WidthCase cases[] = {
        {"thin", 2},  {"Medium", 4}, {"THICK", 6}, {"thinner", 0},
        {"thin ", 0}, {"", 0},       {"2px", 0},   {"medium-thick", 0},
    };
    for (const WidthCase& c : cases) {
        EXPECT_EQ(borderWidthPixels(c.text), c.pixels) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace telvo::expand
