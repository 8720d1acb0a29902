/*
 * Checks the keyword and property lookups against the tables they are built from, and the hash and
 * byte comparison they rest on. The first two tests take one sample text apart by offset and
 * length, to show that hashing gives the same result at run time as in a constant expression and
 * that a single changed byte is noticed. The table tests then walk the property and keyword rows
 * and look each name up again, while the case lists add near misses that a hash alone could
 * confuse. An id of 0 stands for "no such name" throughout. The tests share constant data only, so
 * they can run in any order.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "css/perfect_hash.h"
#include "css/properties.h"
#include "css/value_keywords.h"

namespace telvo::css {
namespace {

// Changes only the bytes a to z, whatever the locale, so digits, "-" and bytes above 0x7F stay as
// they are. A table name such as "border-top" becomes "BORDER-TOP" with its length unchanged.
std::string upperCased(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

using Hash = WordPairHash<4, 1>;

// Upper and lower case, digits, punctuation and a high byte.
constexpr std::string_view hashedText = "aB-3\xC0z9*Qwertyuiop-ASDFGH";
// Starting at offsets 0 to 3 puts the same bytes at different places within the words and at
// different addresses, so a read that depends on alignment would show up.
constexpr std::size_t hashedOffsets = 4;

// The size goes into the fold beside the words, as it does in the compile-time table below, so the
// two results can be compared directly.
std::uint64_t folded(std::string_view key) {
    return Hash::fold(Hash::wordsOf(key), key.size());
}

// The folded words of every piece of `hashedText` from each of the first offsets, as the
// tables are built: at compile time.
constexpr auto compileTimeFolds = [] {
    // The braces zero the array. With 25 bytes of text a row has 26 slots, but a start at 3 fills
    // only sizes 0 to 22. The slots after that stay zero, and the test below stops at the same
    // bound, so it does not read them.
    std::array<std::array<std::uint64_t, hashedText.size() + 1>, hashedOffsets> folds{};
    for (std::size_t from = 0; from < hashedOffsets; ++from) {
        for (std::size_t size = 0; from + size <= hashedText.size(); ++size) {
            const std::string_view key = hashedText.substr(from, size);
            folds[from][size] = Hash::fold(Hash::wordsOf(key), key.size());
        }
    }
    return folds;
}();

TEST(WordPairHash, RunTimeWordsOfEveryLengthEqualTheCompileTimeOnes) {
    // The copy puts the bytes into run-time storage, so the keys are not constants here as they
    // are in the table above.
    const std::string text(hashedText);
    for (std::size_t from = 0; from < hashedOffsets; ++from) {
        for (std::size_t size = 0; from + size <= text.size(); ++size) {
            EXPECT_EQ(folded(std::string_view(text).substr(from, size)),
                      compileTimeFolds[from][size])
                << "from " << from << ", " << size << " bytes";
        }
    }
}

TEST(KeyBytes, SameBytesFindsADifferenceAtEveryPosition) {
    const std::string text(hashedText);
    for (std::size_t size = 0; size <= text.size(); ++size) {
        // Begins as an exact copy of the first `size` bytes. Size 0 is included: two empty keys
        // must compare equal, and the inner loop then has nothing to change.
        std::string other = text.substr(0, size);
        EXPECT_TRUE(KeyBytes::sameBytes(std::string_view(text).substr(0, size), other)) << size;
        for (std::size_t at = 0; at < size; ++at) {
            // Flipping 0x20 turns "a" (0x61) into "A" (0x41), so this also shows that the
            // comparison is exact about letter case.
            other[at] ^= 0x20;
            EXPECT_FALSE(KeyBytes::sameBytes(std::string_view(text).substr(0, size), other))
                << size << " bytes, differing at " << at;
            // A second flip restores the byte. Without it the changes would pile up, and a later
            // round could pass because of an earlier position.
            other[at] ^= 0x20;
        }
    }
}

TEST(PropertyTable, EveryNameMapsToItsIdAndBack) {
    for (const PropertyInfo& row : propertyTable) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(propertyIdOf(row.name), row.id);
        EXPECT_EQ(propertyIdOf(upperCased(row.name)), row.id);
        EXPECT_EQ(propertyName(row.id), row.name);
    }
}

// New ids must keep the shorthands together at the end, because a plain `id >= firstShorthand` is
// what tells them apart from the other properties.
TEST(PropertyTable, TheShorthandsAreTheLastFourteenIds) {
    const std::set<std::string_view> shorthands = {
        "background",   "border",        "border-color", "border-style", "border-top",
        "border-right", "border-bottom", "border-left",  "border-width", "font",
        "list-style",   "margin",        "outline",      "padding",
    };
    for (const PropertyInfo& row : propertyTable) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.id >= firstShorthand, shorthands.contains(row.name));
    }
    // The loop above sees only names that have a row. A shorthand missing from the table would
    // slip through it, but here its lookup gives 0 and fails.
    for (std::string_view name : shorthands) {
        EXPECT_GE(propertyIdOf(name), firstShorthand) << name;
    }
}

TEST(PropertyIdOf, CaseLengthAndNormalisationRules) {
    struct Case {
        std::string_view name;
        PropertyId expected;
    };
    // Names are neither trimmed nor unescaped, and only ASCII letters ignore case. The "\r" rows
    // work like this: 0x0D with the 0x20 bit set is 0x2D, which is "-", so "z\rindex" looks like
    // "z-index" to a hash that sets that bit and has to be refused by comparing bytes.
    const Case cases[] = {
        {"color", prop::color},
        {"COLOR", prop::color},
        {"Color", prop::color},
        {" color", 0},
        {"color ", 0},
        {"co lor", 0},
        {"\\color", 0},
        {"-moz-color", 0},
        {"colour", 0},
        {"", 0},
        {"co", 0},
        {"ab", 0},
        {"top", prop::top},
        {"TOP", prop::top},
        {"background-attachment", prop::backgroundAttachment},
        {"text-decoration-color", prop::textDecorationColor},
        {"TEXT-DECORATION-COLOR", prop::textDecorationColor},
        {"text-decoration-colour", 0},
        {"background-attachments", 0},
        {"background-attachment-and-more-text", 0},
        {"c\xC3\x93LOR", 0},
        {"font-weigh", 0},
        {"font-weightt", 0},
        // Bytes that setting the 0x20 bit would turn into a name's "-" or into a letter.
        {"font\rsize", 0},
        {"font-sIzE", prop::fontSize},
        {"border-bottom\rcolor", 0},
        {"border-bottom-colo\x12", 0},
        {"background\rattachment", 0},
        {"BACKGROUND-attachMENT", prop::backgroundAttachment},
        {"z-index", prop::zIndex},
        {"z\rindex", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(propertyIdOf(c.name), c.expected);
    }
}

TEST(PropertyIdOf, NullAndNulTerminatedNames) {
    EXPECT_EQ(propertyIdOf(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(propertyIdOf("Font-Family"), prop::fontFamily);
    // The array goes on after the first NUL, but a C string ends there, so the lookup must see
    // "margin" and not read on to "margin-left".
    const char withTail[] = "margin\0-left";
    EXPECT_EQ(propertyIdOf(withTail), prop::margin);
}

// An id without a name gives an empty view, both for 0, the "not found" result of the lookups, and
// for ids past the last entry.
TEST(PropertyName, IdsWithoutEntryYieldNone) {
    EXPECT_EQ(propertyName(prop::fontFamily), "font-family");
    EXPECT_EQ(propertyName(prop::padding), "padding");
    EXPECT_TRUE(propertyName(0).empty());
    EXPECT_TRUE(propertyName(103).empty());
    EXPECT_TRUE(propertyName(0xFFFF).empty());
}

TEST(ValueKeywordTable, EveryKeywordMapsToItsId) {
    for (const ValueKeyword& row : valueKeywordTable) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(valueIdOf(row.name), row.id);
    }
}

// The words of each range the expanders test by its first and last id, in any order.
TEST(ValueKeywordTable, RangesHoldExactlyTheirWords) {
    struct Case {
        ValueId first;
        ValueId last;
        std::set<std::string_view> words;
    };
    const Case cases[] = {
        {firstFontSize,
         lastFontSize,
         {"xx-small", "x-small", "small", "medium", "large", "x-large", "xx-large", "smaller",
          "larger"}},
        {firstFontWeight,
         lastFontWeight,
         {"bold", "bolder", "lighter", "light", "100", "200", "300", "400", "500", "600", "700",
          "800", "900"}},
    };
    // Comparing whole sets catches errors both ways: a keyword whose id falls between the two
    // bounds by accident, and a listed word whose id lies outside them. Both bounds belong to the
    // range.
    for (const Case& c : cases) {
        std::set<std::string_view> inRange;
        for (const ValueKeyword& row : valueKeywordTable) {
            if (row.id >= c.first && row.id <= c.last) {
                inRange.insert(row.name);
            }
        }
        EXPECT_EQ(inRange, c.words);
    }
}

TEST(ValueIdOf, CaseAndLengthRules) {
    struct Case {
        std::string_view word;
        ValueId expected;
    };
    // Unlike property names, the words must match in case too, so "SOLID" gives 0.
    // "decimal-leaxing-zero" has the right length and a single wrong byte in the middle, which a
    // check of length and ends would miss.
    const Case cases[] = {
        {"solid", kw::solid},
        {"SOLID", 0},
        {"Solid", 0},
        {" solid", 0},
        {"solid ", 0},
        {"decimal-leading-zero", kw::decimalLeadingZero},
        {"decimal-leading-zeros", 0},
        {"decimal-leading-zero-and-more", 0},
        {"decimal-leaxing-zero", 0},
        {"-konq-center", kw::konqCenter},
        {"konq-center", 0},
        {"-konq-around-floats", kw::konqAroundFloats},
        {"400", kw::weight400},
        {"450", 0},
        {"40", 0},
        {"sub", kw::sub},
        {"su", 0},
        {"", 0},
        {"inherit", kw::inherit},
        {"inherited", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(valueIdOf(c.word), c.expected);
    }
}

TEST(ValueIdOfAnyCase, EveryKeywordInAnyCaseAndNothingElse) {
    for (const ValueKeyword& row : valueKeywordTable) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(valueIdOfAnyCase(row.name), row.id);
        EXPECT_EQ(valueIdOfAnyCase(upperCased(row.name)), row.id);
    }
    struct Case {
        std::string_view word;
        ValueId expected;
    };
    // The hash sets the 0x20 bit of every byte: the bytes that differ from "-" or a digit in
    // that bit alone hash alike and must still fail the comparison.
    const Case cases[] = {
        {"Solid", kw::solid},
        {"sOLID", kw::solid},
        {"SOLID ", 0},
        {"\rkonq-center", 0},
        {"-KONQ-Center", kw::konqCenter},
        {"DECIMAL-LEADING-ZERO", kw::decimalLeadingZero},
        {"decimal-LEAXing-zero", 0},
        {"\x14\x30\x30", 0},
        {"su", 0},
        {"INHERITED", 0},
        {"", 0},
    };
    // The row "\x14\x30\x30" is the near miss for "400": 0x14 with the 0x20 bit set is 0x34, the
    // digit 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(valueIdOfAnyCase(c.word), c.expected);
    }
}

TEST(IsBorderStyleKeyword, ExactlyTheTenBorderStylesInAnyCase) {
    const std::set<std::string_view> borderStyles = {
        "none",   "hidden", "dotted", "dashed", "solid",
        "double", "groove", "ridge",  "inset",  "outset",
    };
    // Going through the whole keyword table also proves the negative: a keyword outside the set
    // must be refused in both spellings.
    for (const ValueKeyword& row : valueKeywordTable) {
        SCOPED_TRACE(row.name);
        const bool borderStyle = borderStyles.contains(row.name);
        EXPECT_EQ(isBorderStyleKeyword(row.name), borderStyle);
        EXPECT_EQ(isBorderStyleKeyword(upperCased(row.name)), borderStyle);
    }
    // A style missing from the keyword table would never reach the loop above, so its presence is
    // checked separately.
    for (std::string_view word : borderStyles) {
        EXPECT_NE(valueIdOf(word), 0) << word;
    }
}

TEST(IsBorderStyleKeyword, Words) {
    struct Case {
        std::string_view word;
        bool expected;
    };
    // These include words that are not keywords at all, such as "solids" and the empty word, which
    // the walk over the table cannot cover.
    const Case cases[] = {
        {"solid", true},    {"SOLID", true},
        {"Double", true},   {"none", true},
        {"inherit", false}, {"xx-small", false},
        {"", false},        {"solids", false},
        {" solid", false},  {"dotted-and-a-very-long-tail", false},
        {"thin", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(isBorderStyleKeyword(c.word), c.expected);
    }
}

}  // namespace
}  // namespace telvo::css
