/*
 * Compares lookups in colorNames with the rows of namedColors and systemColorNames, and
 * systemColorText with the colours the platform reports. System colours are worked out during the
 * run on both sides, so the tests hold no fixed values for them.
 */
#include "values/color_names.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "platform/platform.h"

namespace telvo::values {
namespace {

TEST(ColorNames, HoldsTheNamedAndTheSystemColours) {
    EXPECT_EQ(ColorNameTable::size(), 173U);
    EXPECT_EQ(colorNames.find("red"), "#ff0000");
    // The CSS colour list has db where this colour and the next have d8, so a table copied from
    // there fails here.
    EXPECT_EQ(colorNames.find("mediumpurple"), "#9370d8");
    EXPECT_EQ(colorNames.find("palevioletred"), "#d87093");
    for (const NamedColor& row : namedColors) {
        EXPECT_EQ(colorNames.find(row.name), row.text) << row.name;
    }
    for (const SystemColorName& row : systemColorNames) {
        // Seven characters leave no room for a closing 0, so the view needs the explicit size.
        const std::array<char, 7> text = systemColorText(row.index);
        EXPECT_EQ(colorNames.find(row.name), std::string_view(text.data(), text.size()))
            << row.name;
    }
}

TEST(ColorNames, KeysAreExactAndLowerCase) {
    // The table neither folds case nor trims.
    for (std::string_view name : {"Red", "RED", " red", "red ", "graytext", "inherit",
                                  "transparent", "inactivecaptiontext", "", "aaa", "zzz"}) {
        EXPECT_FALSE(colorNames.contains(name)) << '"' << name << '"';
    }
    EXPECT_TRUE(colorNames.contains("greytext"));
    EXPECT_TRUE(colorNames.contains("aliceblue"));
    EXPECT_TRUE(colorNames.contains("yellowgreen"));
    EXPECT_TRUE(colorNames.contains("windowtext"));
}

TEST(SystemColorText, FormatsRedGreenBlueInLowerCaseHex) {
    for (int index : {1, 2, 13, 21}) {
        const std::uint32_t color = platform::systemColor(index);
        char expected[8];
        // Red is the lowest byte: 0x00563412 gives #123456.
        std::snprintf(expected, sizeof expected, "#%02x%02x%02x", color & 0xFFU, color >> 8 & 0xFFU,
                      color >> 16 & 0xFFU);
        const std::array<char, 7> text = systemColorText(index);
        EXPECT_EQ(std::string_view(text.data(), text.size()), expected) << index;
    }
}

}  // namespace
}  // namespace telvo::values
