/*
 * Turns the list-style-type keyword into the record's list fields: the kind first, then the fixed
 * settings of either a bullet or a number list. Each field written also gets its bit in the
 * paragraph mask.
 */
#include <algorithm>
#include <array>

#include "css/vocabulary_index.h"
#include "import/record_bits.h"
#include "import/style_mapping.h"

namespace telvo::import {
namespace {

namespace record = hostformat::record;
namespace parabit = record::parabit;

struct ListType {
    record::ListKind kind;
    std::uint8_t bullet;  // bullet lists only
};

// What the host's list area holds for bullets and for numbers.
constexpr std::uint8_t listByte = 32;
constexpr std::int16_t bulletWord5 = 0;
constexpr std::int16_t bulletWord6 = -1;
constexpr std::int16_t numberWord5 = 32;
constexpr std::int16_t numberWord3 = 1;
constexpr std::int16_t numberWord1 = 1;

}  // namespace

void mapList(StyleMapping& style) {
    const MappingStep step(style);
    const css::ValueId keyword = style.keyword(css::prop::listStyleType);
    // 0 stands both for a missing property and for a value text that is no keyword; either leaves
    // the record untouched. The decimal fallback below is thus reached by known keywords alone.
    if (keyword == 0) {
        return;
    }
    // A keyword the vocabulary does not give numbers with decimals.
    const hostformat::vocab::Word* word = css::wordOf<hostformat::vocab::listStyleType>(keyword);
    const ListType type = word != nullptr ? ListType{static_cast<record::ListKind>(word->code),
                                                     static_cast<std::uint8_t>(word->detail)}
                                          : ListType{record::decimalList, 0};

    hostformat::FixedPart& fixed = style.fixed();
    // The kind is written and marked for noList too, which then takes neither branch: the record
    // states that there is no list, and the other list fields stay as they were.
    fixed.set(record::listKind, std::int16_t{type.kind});
    setParaBits(fixed, parabit::listKind);
    if (type.kind == record::bulletList) {
        fixed.set(record::bulletChar, type.bullet);
        fixed.set(record::listWord5, bulletWord5);
        fixed.set(record::listWord6, bulletWord6);
        fixed.set(record::listByte1, listByte);
        setParaBits(fixed, parabit::bulletChar | parabit::listWord5 | parabit::listWord6 |
                               parabit::listByte1);
    } else if (type.kind != record::noList) {
        // Word 5 is shared with bullet lists but holds 32 here, not 0.
        fixed.set(record::listWord5, numberWord5);
        fixed.set(record::listWord3, numberWord3);
        fixed.set(record::listWord1, numberWord1);
        fixed.set(record::listByte1, listByte);
        setParaBits(fixed, parabit::listWord5 | parabit::listWord3 | parabit::listWord1 |
                               parabit::listByte1);
    }
}

}  // namespace telvo::import
