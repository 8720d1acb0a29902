/*
 * Checks that faceForFamily maps the generic family names to fixed faces and hands back any other
 * name, and that the keyword lists keep their order.
 */
#include "values/font_vocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace telvo::values {
namespace {

TEST(FaceForFamily, GenericFamiliesOnlyExactly) {
    struct Case {
        std::string_view family;
        std::string_view face;
    };
    const Case cases[] = {
        {"serif", "Times New Roman"}, {"sans-serif", "Arial"},
        {"cursive", "Comic Sans MS"}, {"fantasy", "Impact"},
        {"monospace", "Courier New"}, {"Serif", "Serif"},
        {"SERIF", "SERIF"},           {"serif ", "serif "},
        {"Verdana", "Verdana"},       {"", ""},
    };
    // "Serif" and "serif " come back unchanged, so a match needs the same case and no extra space.
    for (const Case& c : cases) {
        EXPECT_EQ(faceForFamily(c.family), c.face) << '"' << c.family << '"';
    }
}

TEST(FaceForFamily, AnyOtherNameIsReturnedAsAViewOfItself) {
    const std::string family = "Times New Roman";
    // Equal pointers show that nothing was copied, so the caller's string must outlive the result.
    EXPECT_EQ(faceForFamily(family).data(), family.data());
}

TEST(KeywordLists, PositionsCarryTheOrder) {
    const auto position = [](const auto& list, std::string_view word) {
        // A missing word gives the list's size, not -1, and so fails the comparisons below.
        return std::find(list.begin(), list.end(), word) - list.begin();
    };
    EXPECT_EQ(position(fontSizeKeywords, "xx-small"), 0);
    EXPECT_EQ(position(fontSizeKeywords, "medium"), 3);
    EXPECT_EQ(position(fontSizeKeywords, "xx-large"), 6);
    // The relative size follows directly after the seven absolute ones.
    EXPECT_EQ(position(fontSizeKeywords, "smaller"), 7);
    EXPECT_EQ(position(borderWidthKeywords, "thin"), 0);
    EXPECT_EQ(position(borderWidthKeywords, "medium"), 1);
    EXPECT_EQ(position(borderWidthKeywords, "thick"), 2);
}

}  // namespace
}  // namespace telvo::values
