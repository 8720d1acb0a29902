/*
 * Checks parseColor through tables of texts and the ColorRef each must give, noColor where the
 * text is none. The tables go through expectColors; the system colours are compared with what the
 * platform reports at run time, since they have no fixed value.
 */
#include "values/parse_color.h"

#include <gtest/gtest.h>

#include <string_view>

#include "platform/platform.h"
#include "values/color_names.h"

namespace telvo::values {
namespace {

// The expected value holds red in its lowest byte, then green, then blue: "#123456" is 0x00563412.
struct ColorCase {
    std::string_view text;
    ColorRef expected;
};

// EXPECT_EQ does not stop the loop, so one run reports each failing text of a table.
void expectColors(std::initializer_list<ColorCase> cases) {
    for (const ColorCase& c : cases) {
        EXPECT_EQ(parseColor(c.text), c.expected) << '"' << c.text << '"';
    }
}

// Three digits are doubled one by one: "#a1f" is aa, 11, ff. Six characters are read up to the
// first that is no digit: "#12345z" gives the number 0x012345, so red 01, green 23 and blue 45.
// White space may follow the digits but not come before the '#'.
TEST(ParseColor, HexForms) {
    expectColors({
        {"#ff0000", 0x000000FF},
        {"#FF0000", 0x000000FF},
        {"#f00", 0x000000FF},
        {"#a1f", 0x00FF11AA},
        {"#123456", 0x00563412},
        {"#ff0000 \t\r\n", 0x000000FF},
        {"#12345z", 0x00452301},
        {"#zzzzzz", 0x00000000},
        {"#12345", noColor},
        {"#1234567", noColor},
        {"#", noColor},
        {"#ab", noColor},
        {"#abcd", noColor},
        {" #ff0000", noColor},
    });
}

// The six characters are read as one number, the way a C library reads base-16 text: white
// space first, then a sign and a "0x" prefix are allowed.
TEST(ParseColor, HexNumberPrefixes) {
    // "# 0000f" is the number 0xF, which lands in blue. "#-00001" is -1, whose low 24 bits are all
    // set, hence white.
    expectColors({
        {"# 0000f", 0x000F0000},
        {"#+0000f", 0x000F0000},
        {"#0x00ff", 0x00FF0000},
        {"#0X00ff", 0x00FF0000},
        {"#-00001", 0x00FFFFFF},
        {"#0xzzzz", 0x00000000},
    });
}

// mediumpurple and palevioletred are each other's bytes in reverse, so a swap of red and blue
// would turn one into the other.
TEST(ParseColor, NamesIgnoreCaseAndTrailingSpace) {
    expectColors({
        {"red", 0x000000FF},
        {"Red", 0x000000FF},
        {"RED", 0x000000FF},
        {"red   ", 0x000000FF},
        {" red", noColor},
        {"aliceblue", 0x00FFF8F0},
        {"lightgoldenrodyellow", 0x00D2FAFA},
        {"grey", 0x00808080},
        {"gray", 0x00808080},
        {"mediumpurple", 0x00D87093},
        {"palevioletred", 0x009370D8},
        // A name is letters alone.
        {"red1", noColor},
        {"rgba(0, 0, 0, 0.5)", noColor},
    });
}

// The literal with the bytes C3 A9 is split before its d, because a hex escape takes in every hex
// digit that follows it.
TEST(ParseColor, TextsThatAreNoColour) {
    expectColors({
        {"", noColor},
        {"   ", noColor},
        {"transparent", noColor},
        {"inherit", noColor},
        {"none", noColor},
        {"graytext", noColor},
        {"buttonshadow", noColor},
        {"re d", noColor},
        {"r\xC3\xA9"
         "d",
         noColor},
    });
    // A null text stays out of the table because a string_view must not be built from a null char
    // pointer.
    EXPECT_EQ(parseColor(static_cast<const char*>(nullptr)), noColor);
}

TEST(ParseColor, SystemColoursAreThePlatformsColours) {
    for (const SystemColorName& row : systemColorNames) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(parseColor(row.name), static_cast<ColorRef>(platform::systemColor(row.index)));
    }
    // "graytext" is no colour in the test above, while this spelling gives colour 17, so the two
    // are not interchangeable.
    EXPECT_EQ(parseColor("GreyText"), static_cast<ColorRef>(platform::systemColor(17)));
}

// One more character must follow the third number, but not necessarily ')': "rgb(1,2,3x" passes
// and "rgb(1,2,3" does not. 300 is cut to 255, while a sign or a leading point makes the text no
// colour.
TEST(ParseColor, RgbComponents) {
    expectColors({
        {"rgb(255,0,0)", 0x000000FF},
        {"RGB( 0 , 128 , 255 )", 0x00FF8000},
        {"rgb(1,2,3)", 0x00030201},
        {"rgb(1,2,3x", 0x00030201},
        {"rgb(1,2,3,4)", 0x00030201},
        {"rgb(1,2,3) ", 0x00030201},
        {"rgb(300,0,0)", 0x000000FF},
        {"rgb(1,2,3", noColor},
        {"rgb(-1,0,0)", noColor},
        {"rgb(+1,0,0)", noColor},
        {"rgb(.5,0,0)", noColor},
        {"rgb(1,2)", noColor},
        {"rgb(1 2 3)", noColor},
        {"rgb(1,,3)", noColor},
        {"rgb(", noColor},
        {"rgb", noColor},
        {"rgb (1,2,3)", noColor},
    });
}

// Percentages are rounded to the nearest: 50.5% of 255 is 128.775, so 0x81. After a first
// percentage a plain 128 counts as 128% and is cut to 255. In "rgb(1%,2%,3%" the last '%' is the
// character that must follow the number.
TEST(ParseColor, RgbPercentModeIsSetByTheFirstComponent) {
    expectColors({
        {"rgb(100%,50%,0%)", 0x000080FF},
        {"rgb(50.5%,0%,0%)", 0x00000081},
        {"rgb(1%,2%,3%", 0x00080503},
        {"rgb(50%,128,0)", 0x0000FF80},
        {"rgb(0.5,0.5,0.5)", 0x00010101},
        {"rgb(150%,0%,0%)", 0x000000FF},
        {"rgb(128,50%,0)", noColor},
        {"rgb(128,0.5,0)", noColor},
        {"rgb(1.%,0,0)", noColor},
        {"rgb(50%,0,0", noColor},
    });
}

// Numbers too long for 32 bits saturate instead of wrapping round to a small component.
TEST(ParseColor, LongRgbNumbersSaturate) {
    // 4294967296 is 2^32 and would wrap to 0. 16843010 * 255 is 2^32 + 254, so the percentage
    // would wrap to about 3 in 32 bits.
    expectColors({
        {"rgb(4294967296,0,0)", 0x000000FF},
        {"rgb(0,99999999999999999999999999999,0)", 0x0000FF00},
        {"rgb(16843010%,0,0)", 0x000000FF},
        {"rgb(50.0000000000%,0,0)", 0x00000080},
        {"rgb(50.000000000000000000000001%,0,0)", 0x00000080},
        {"rgb(99.9999999999999999999999%,0,0)", 0x000000FF},
        {"rgb(0.00000000000000000000001%,0,0)", 0x00000000},
    });
}

}  // namespace
}  // namespace telvo::values
