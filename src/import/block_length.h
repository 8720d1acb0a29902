// Lengths in the forms the record's value blocks carry them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "hostformat/style_record.h"
#include "values/lengths.h"

namespace telvo::import {

// pt, px, cm, mm, pc and in: the units toTwips converts.
constexpr bool isAbsoluteUnit(values::LengthUnit unit) noexcept {
    using values::LengthUnit;
    switch (unit) {
        case LengthUnit::Pt:
        case LengthUnit::Px:
        case LengthUnit::Cm:
        case LengthUnit::Mm:
        case LengthUnit::Pc:
        case LengthUnit::In:
            return true;
        default:
            return false;
    }
}

struct BlockLength {
    hostformat::extblock::Unit unit;
    std::int32_t value;
};

// An absolute length in twips, em in hundredths of an em, a percentage in whole percent, each
// truncated toward zero and saturated to 32 bits; none for a length of any other unit.
std::optional<BlockLength> blockLengthOf(const values::LengthValue& length);

}  // namespace telvo::import
