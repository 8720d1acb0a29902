/*
 * Feeds list-style-type keywords through the importer and checks the list area each one leaves in
 * the fixed part of the record. One table drives one test: a row becomes a one-rule sheet for li,
 * importStyle decodes the result, and the row's numbers are compared first with the fields and
 * then with the mask bits that mark fields as set.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "import_fixture.h"

namespace telvo::test {
namespace {

namespace record = hostformat::record;
namespace parabit = record::parabit;

// Screens paraMask down to the list area, so that bits outside it can't fail the test while an
// unexpected list bit still does. listWord2 and listWord4 have no bit here; only their fields are
// checked, against 0.
constexpr std::uint32_t listBits = parabit::listKind | parabit::listWord1 | parabit::listWord5 |
                                   parabit::bulletChar | parabit::listWord6 | parabit::listByte1 |
                                   parabit::listWord3;
// Bullets set the listWord5 bit although the value there is 0, so a set bit doesn't imply a
// nonzero field.
constexpr std::uint32_t bulletBits = parabit::listKind | parabit::listWord1 | parabit::bulletChar |
                                     parabit::listWord5 | parabit::listWord6 | parabit::listByte1;
constexpr std::uint32_t numberBits = parabit::listKind | parabit::listWord1 | parabit::listWord5 |
                                     parabit::listWord3 | parabit::listByte1;

struct ListCase {
    const char* type;
    std::int16_t kind;
    std::uint8_t bullet;
    std::int16_t word3;
    std::int16_t word5;
    std::int16_t word6;
    std::uint8_t byte1;
    std::uint32_t bits;
};

// listWord1 is 1 either way: the list step sets it for numbers, the driver for every other style.
TEST(ListImport, ListStyleTypeSetsTheListArea) {
    // A recognised none gives kind 1 with its bit set, whereas Disc, whose capital keeps it from
    // matching, leaves kind 0 and only the listWord1 bit.
    const ListCase cases[] = {
        {"none", 1, 0, 0, 0, 0, 0, parabit::listKind | parabit::listWord1},
        {"disc", 2, 0xB7, 0, 0, -1, 32, bulletBits},
        {"circle", 2, 0x6F, 0, 0, -1, 32, bulletBits},
        {"square", 2, 0x7F, 0, 0, -1, 32, bulletBits},
        {"decimal", 3, 0, 1, 32, 0, 32, numberBits},
        {"decimal-leading-zero", 3, 0, 1, 32, 0, 32, numberBits},
        {"lower-greek", 3, 0, 1, 32, 0, 32, numberBits},
        {"armenian", 3, 0, 1, 32, 0, 32, numberBits},
        {"georgian", 3, 0, 1, 32, 0, 32, numberBits},
        {"lower-alpha", 4, 0, 1, 32, 0, 32, numberBits},
        {"lower-latin", 4, 0, 1, 32, 0, 32, numberBits},
        {"upper-alpha", 5, 0, 1, 32, 0, 32, numberBits},
        {"upper-latin", 5, 0, 1, 32, 0, 32, numberBits},
        {"upper-roman", 6, 0, 1, 32, 0, 32, numberBits},
        {"lower-roman", 7, 0, 1, 32, 0, 32, numberBits},
        {"Disc", 0, 0, 0, 0, 0, 0, parabit::listWord1},
    };
    for (const ListCase& c : cases) {
        const std::string css = std::string("li { list-style-type: ") + c.type + " }";
        const DecodedRecord r = importStyle(css);
        EXPECT_EQ(r.fixed.get(record::listKind), c.kind) << css;
        EXPECT_EQ(r.fixed.get(record::bulletChar), c.bullet) << css;
        EXPECT_EQ(r.fixed.get(record::listWord1), 1) << css;
        EXPECT_EQ(r.fixed.get(record::listWord2), 0) << css;
        EXPECT_EQ(r.fixed.get(record::listWord3), c.word3) << css;
        EXPECT_EQ(r.fixed.get(record::listWord4), 0) << css;
        EXPECT_EQ(r.fixed.get(record::listWord5), c.word5) << css;
        EXPECT_EQ(r.fixed.get(record::listWord6), c.word6) << css;
        EXPECT_EQ(r.fixed.get(record::listByte1), c.byte1) << css;
        EXPECT_EQ(r.fixed.get(record::paraMask) & listBits, c.bits) << css;
    }
}

}  // namespace
}  // namespace telvo::test
