/*
 * Checks readLength on its own, with no state shared between the tests. A table of texts is read
 * one by one and both the number and the unit are compared with the expected pair; the sign of a
 * zero and the font size keywords need checks of their own below.
 */
#include "values/lengths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

namespace telvo::values {
namespace {

struct LengthCase {
    std::string_view text;
    double number;
    LengthUnit unit;
};

// Numbers of up to 15 digits take a short way; longer ones go through the general conversion,
// and both must round as the compiler reads the same literal.
TEST(ReadLength, NumbersAndUnits) {
    // The rows without a unit differ in the number: "3 px" and "3pxx" keep the 3 that was read,
    // while a bare "3" gives 0. A point with no digits, as in ".pt", counts as 0 and keeps its
    // unit.
    const LengthCase cases[] = {
        {"1px", 1, LengthUnit::Px},
        {"0pt", 0, LengthUnit::Pt},
        {"007Cm", 7, LengthUnit::Cm},
        {"-12MM", -12, LengthUnit::Mm},
        {"999999999999999in", 999999999999999.0, LengthUnit::In},
        {"12345678901234567pc", 12345678901234567.0, LengthUnit::Pc},
        {"123456789012345678901234.5px", 123456789012345678901234.5, LengthUnit::Px},
        {"1.5em", 1.5, LengthUnit::Em},
        {".25%", 0.25, LengthUnit::Percent},
        {"1.2.3pt", 1.2, LengthUnit::Pt},
        {"0.1px", 0.1, LengthUnit::Px},
        {"-0.14285714em", -0.14285714, LengthUnit::Em},
        {"1.4px", 1.4, LengthUnit::Px},
        {"123456789.012345pt", 123456789.012345, LengthUnit::Pt},
        {".000000000000003in", .000000000000003, LengthUnit::In},
        {"1234567890.1234567pt", 1234567890.1234567, LengthUnit::Pt},
        {"0.0000000000000001pt", 0.0000000000000001, LengthUnit::Pt},
        {"5.in", 5, LengthUnit::In},
        {"-.5pt", -0.5, LengthUnit::Pt},
        {".pt", 0, LengthUnit::Pt},
        {"x-3px", -3, LengthUnit::Px},
        {"3 px", 3, LengthUnit::None},
        {"3pxx", 3, LengthUnit::None},
        {"3", 0, LengthUnit::None},
        {"auto", 0, LengthUnit::None},
    };
    for (const LengthCase& c : cases) {
        const LengthValue length = readLength(c.text);
        EXPECT_EQ(length.number, c.number) << c.text;
        EXPECT_EQ(length.unit, c.unit) << c.text;
    }
    // -0.0 == 0.0 holds for doubles, so EXPECT_EQ on the number would pass with the sign lost.
    EXPECT_TRUE(std::signbit(readLength("-0px").number));
    EXPECT_TRUE(std::signbit(readLength("-0.0px").number));
    EXPECT_FALSE(std::signbit(readLength("0px").number));
}

// The keyword comes back as the text spells it, not lowered. "largest" begins with "large", so a
// match by prefix would fail here.
TEST(ReadLength, FontSizeKeywordsInAnyCase) {
    const LengthValue length = readLength("X-Large");
    EXPECT_EQ(length.unit, LengthUnit::SizeKeyword);
    EXPECT_EQ(length.keyword, "X-Large");
    EXPECT_EQ(readLength("largest").unit, LengthUnit::None);
}

}  // namespace
}  // namespace telvo::values
