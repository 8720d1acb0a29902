#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "css/perfect_hash.h"
#include "css/properties.h"
#include "css/value_keywords.h"

namespace telvo::css {
namespace {

std::string upperCased(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

using Hash = PerfectHash<512, 128>;

// Upper and lower case, digits, punctuation and a high byte.
constexpr std::string_view hashedText = "aB-3\xC0z9*Qwertyuiop-ASDFGH";
constexpr std::size_t hashedOffsets = 4;

// The hash of every piece of `hashedText` from each of the first offsets, as the tables are
// built: at compile time.
constexpr auto compileTimeHashes = [] {
    std::array<std::array<std::uint64_t, hashedText.size() + 1>, hashedOffsets> hashes{};
    for (std::size_t from = 0; from < hashedOffsets; ++from) {
        for (std::size_t size = 0; from + size <= hashedText.size(); ++size) {
            hashes[from][size] = Hash::hash(hashedText.substr(from, size), 7);
        }
    }
    return hashes;
}();

TEST(PerfectHash, RunTimeHashOfEveryLengthEqualsTheCompileTimeOne) {
    const std::string text(hashedText);
    for (std::size_t from = 0; from < hashedOffsets; ++from) {
        for (std::size_t size = 0; from + size <= text.size(); ++size) {
            EXPECT_EQ(Hash::hash(std::string_view(text).substr(from, size), 7),
                      compileTimeHashes[from][size])
                << "from " << from << ", " << size << " bytes";
        }
    }
}

TEST(PerfectHash, SameBytesFindsADifferenceAtEveryPosition) {
    const std::string text(hashedText);
    for (std::size_t size = 0; size <= text.size(); ++size) {
        std::string other = text.substr(0, size);
        EXPECT_TRUE(Hash::sameBytes(std::string_view(text).substr(0, size), other)) << size;
        for (std::size_t at = 0; at < size; ++at) {
            other[at] ^= 0x20;
            EXPECT_FALSE(Hash::sameBytes(std::string_view(text).substr(0, size), other))
                << size << " bytes, differing at " << at;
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

TEST(PropertyTable, IdsThatOtherPartsRelyOn) {
    struct Case {
        PropertyId id;
        PropertyId expected;
    };
    const Case cases[] = {
        {prop::backgroundAttachment, 1},
        {prop::color, 24},
        {prop::float_, 32},
        {prop::fontFamily, 33},
        {prop::textDecorationColor, 76},
        {prop::zIndex, 88},
        {prop::background, 89},
        {prop::font, 98},
        {prop::padding, 102},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.id, c.expected);
    }
}

TEST(PropertyIdOf, CaseLengthAndNormalisationRules) {
    struct Case {
        std::string_view name;
        PropertyId expected;
    };
    const Case cases[] = {
        {"color", 24},
        {"COLOR", 24},
        {"Color", 24},
        {" color", 0},
        {"color ", 0},
        {"co lor", 0},
        {"\\color", 0},
        {"-moz-color", 0},
        {"colour", 0},
        {"", 0},
        {"co", 0},
        {"ab", 0},
        {"top", 80},
        {"TOP", 80},
        {"background-attachment", 1},
        {"text-decoration-color", 76},
        {"TEXT-DECORATION-COLOR", 76},
        {"text-decoration-colour", 0},
        {"background-attachments", 0},
        {"background-attachment-and-more-text", 0},
        {"c\xC3\x93LOR", 0},
        {"font-weigh", 0},
        {"font-weightt", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(propertyIdOf(c.name), c.expected);
    }
}

TEST(PropertyIdOf, NullAndNulTerminatedNames) {
    EXPECT_EQ(propertyIdOf(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(propertyIdOf("Font-Family"), prop::fontFamily);
    const char withTail[] = "margin\0-left";
    EXPECT_EQ(propertyIdOf(withTail), prop::margin);
}

TEST(PropertyName, IdsWithoutEntryYieldNone) {
    EXPECT_EQ(propertyName(33), "font-family");
    EXPECT_EQ(propertyName(102), "padding");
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

TEST(ValueKeywordTable, IdsThatOtherPartsRelyOn) {
    struct Case {
        ValueId id;
        ValueId expected;
    };
    const Case cases[] = {
        {kw::inherit, 1},
        {kw::none, 2},
        {kw::outset, 11},
        {kw::xxSmall, 12},
        {kw::larger, 20},
        {kw::normal, 24},
        {kw::bold, 25},
        {kw::weight900, 37},
        {kw::konqCenter, 55},
        {kw::decimalLeadingZero, 62},
        {kw::inline_, 78},
        {kw::auto_, 94},
        {kw::konqAroundFloats, 173},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.id, c.expected);
    }
}

TEST(ValueIdOf, CaseAndLengthRules) {
    struct Case {
        std::string_view word;
        ValueId expected;
    };
    const Case cases[] = {
        {"solid", 6},
        {"SOLID", 0},
        {"Solid", 0},
        {" solid", 0},
        {"solid ", 0},
        {"decimal-leading-zero", 62},
        {"decimal-leading-zeros", 0},
        {"decimal-leading-zero-and-more", 0},
        {"-konq-center", 55},
        {"konq-center", 0},
        {"-konq-around-floats", 173},
        {"400", 32},
        {"450", 0},
        {"40", 0},
        {"sub", 44},
        {"su", 0},
        {"", 0},
        {"inherit", 1},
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
        {"Solid", 6},
        {"sOLID", 6},
        {"SOLID ", 0},
        {"\rkonq-center", 0},
        {"-KONQ-Center", 55},
        {"\x14\x30\x30", 0},
        {"su", 0},
        {"INHERITED", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(valueIdOfAnyCase(c.word), c.expected);
    }
}

TEST(IsBorderStyleKeyword, ExactlyTheBorderStylesInAnyCase) {
    for (const ValueKeyword& row : valueKeywordTable) {
        SCOPED_TRACE(row.name);
        const bool borderStyle = row.id >= 2 && row.id <= 11;
        EXPECT_EQ(isBorderStyleKeyword(row.name), borderStyle);
        EXPECT_EQ(isBorderStyleKeyword(upperCased(row.name)), borderStyle);
    }
}

TEST(IsBorderStyleKeyword, Words) {
    struct Case {
        std::string_view word;
        bool expected;
    };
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
