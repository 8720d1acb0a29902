/*
 * Converts a parsed length to the unit and integer a value block stores: absolute units go through
 * toTwips, 1.5em becomes 150 hundredths, 50% becomes 50, and any other unit gives no value.
 */
#include "import/block_length.h"

namespace telvo::import {

namespace extblock = hostformat::extblock;
using values::LengthUnit;

std::optional<BlockLength> blockLengthOf(const values::LengthValue& length) {
    if (isAbsoluteUnit(length.unit)) {
        return BlockLength{extblock::twips, values::toTwips(length.number, length.unit)};
    }
    if (length.unit == LengthUnit::Em) {
        return BlockLength{extblock::hundredthsEm, values::saturatingInt32(length.number * 100)};
    }
    if (length.unit == LengthUnit::Percent) {
        return BlockLength{extblock::percent, values::saturatingInt32(length.number)};
    }
    return std::nullopt;
}

}  // namespace telvo::import
