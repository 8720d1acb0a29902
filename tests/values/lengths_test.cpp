/*
 * Checks how readLength splits a text into a number and a unit, or recognises a font size keyword.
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

// Whole numbers up to 15 digits take a short way; longer ones, decimals and signs go through
// the general conversion and must read alike.
TEST(ReadLength, NumbersAndUnits) {
    // Text before the number is skipped, as in "x-3px", and a second decimal point ends it. An
    // unknown unit keeps the number, so "3pxx" gives 3 with None, but a bare "3" gives 0.
    const LengthCase cases[] = {
        {"1px", 1, LengthUnit::Px},
        {"0pt", 0, LengthUnit::Pt},
        {"007Cm", 7, LengthUnit::Cm},
        {"-12MM", -12, LengthUnit::Mm},
        {"999999999999999in", 999999999999999.0, LengthUnit::In},
        {"12345678901234567pc", 12345678901234567.0, LengthUnit::Pc},
        {"1.5em", 1.5, LengthUnit::Em},
        {".25%", 0.25, LengthUnit::Percent},
        {"1.2.3pt", 1.2, LengthUnit::Pt},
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
    // -0.0 == 0.0 holds, so only the sign bit can tell the two apart.
    EXPECT_TRUE(std::signbit(readLength("-0px").number));
    EXPECT_FALSE(std::signbit(readLength("0px").number));
}

TEST(ReadLength, FontSizeKeywordsInAnyCase) {
    const LengthValue length = readLength("X-Large");
    EXPECT_EQ(length.unit, LengthUnit::SizeKeyword);
    // The keyword comes back as written, not in lower case.
    EXPECT_EQ(length.keyword, "X-Large");
    EXPECT_EQ(readLength("largest").unit, LengthUnit::None);
}

}  // namespace
}  // namespace telvo::values
