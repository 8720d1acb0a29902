/*
 * Pins down the text that ValueText writes for numbers and colours. Small helpers put one value
 * into a fresh ValueText and return its text, which the tests compare with literals or, for
 * twentieths, with the text of the plain quotient. The last test chains several pieces in one
 * object.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "export/value_text.h"

namespace telvo {
namespace {

// The text is copied into a std::string before the temporary ValueText dies at the end of the
// statement.
std::string formatNumber(double value) {
    return std::string(ValueText().appendNumber(value).view());
}

std::string formatInteger(long long value) {
    return std::string(ValueText().appendInteger(value).view());
}

std::string formatColor(std::uint32_t color) {
    return std::string(ValueText().appendColor(color).view());
}

TEST(FormatNumber, PrintsAsATextStreamDoes) {
    struct Case {
        double value;
        const char* text;
    };
    // Six significant digits are kept: 123456 prints in full, while 1234567 is rounded to
    // 1.23457e+06.
    for (const Case c :
         {Case{12, "12"}, Case{10.5, "10.5"}, Case{0.05, "0.05"}, Case{1e6, "1e+06"},
          Case{-12, "-12"}, Case{0, "0"}, Case{0.4, "0.4"}, Case{123456, "123456"},
          Case{1234567, "1.23457e+06"}, Case{0.0001, "0.0001"}, Case{0.00001, "1e-05"},
          Case{1638.35, "1638.35"}, Case{-1638.4, "-1638.4"}, Case{1 / 3.0, "0.333333"}}) {
        EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
    }
}

TEST(FormatNumber, TwentiethsPrintAsTheirQuotient) {
    // Both signs and zero are covered, with quotients from -10500 to 10500 in steps of 0.05.
    for (long n = -210000; n <= 210000; ++n) {
        ValueText text;
        ASSERT_EQ(text.appendTwentieths(n).view(), formatNumber(static_cast<double>(n) / 20.0))
            << n;
    }
}

TEST(FormatInteger, HasASignOnlyWhenNegative) {
    EXPECT_EQ(formatInteger(0), "0");
    EXPECT_EQ(formatInteger(150), "150");
    EXPECT_EQ(formatInteger(-7), "-7");
}

TEST(FormatColor, WritesRedGreenBlueFromTheLowByteUp) {
    EXPECT_EQ(formatColor(0x00FF8000), "#0080ff");
    EXPECT_EQ(formatColor(0), "#000000");
    // The low byte 0x56 comes out first and the top byte 0xAB leaves no trace.
    EXPECT_EQ(formatColor(0xAB123456), "#563412");
}

TEST(ValueText, PiecesAndNumbersFollowEachOther) {
    ValueText text;
    EXPECT_TRUE(text.empty());
    // No separator is put between pieces, so "1" followed by 0.5 reads 10.5, and the empty piece
    // adds nothing.
    text.append("1").appendNumber(0.5).append("pt ").appendInteger(-3).append("").appendColor(
        0x0A0B0C);
    EXPECT_EQ(text.view(), "10.5pt -3#0c0b0a");
}

}  // namespace
}  // namespace telvo
