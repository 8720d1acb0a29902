// Values stored into the record's 16-bit fields keep to the field's range instead of wrapping.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <limits>

namespace telvo::import {

template <std::integral Field, std::integral Value>
constexpr Field saturateTo(Value value) {
    using Wide = std::int64_t;
    return static_cast<Field>(std::clamp<Wide>(static_cast<Wide>(value),
                                               std::numeric_limits<Field>::min(),
                                               std::numeric_limits<Field>::max()));
}

}  // namespace telvo::import
