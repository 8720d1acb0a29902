// The lookup of a property name by its hash, in a header for the parse, which inlines it into
// the loop that reads the names of a block.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "css/perfect_hash.h"
#include "css/properties.h"

namespace telvo::css::detail {

inline constexpr auto propertyNames = [] {
    std::array<std::string_view, propertyCount> names{};
    for (std::size_t i = 0; i < propertyCount; ++i) {
        names[i] = propertyTable[i].name;
    }
    return names;
}();

// 1024 slots for 102 names: a multiplier that places them all is found within a few dozen
// tries, and the slots take 1 KiB.
inline constexpr auto propertyHash = buildWordPairHash<10>(propertyNames);

constexpr bool idsFollowTheRows() {
    for (std::size_t i = 0; i < propertyCount; ++i) {
        if (propertyTable[i].id != i + 1) {
            return false;
        }
    }
    return true;
}
static_assert(idsFollowTheRows(), "the id of a property is its row's index plus one");
static_assert(decltype(propertyHash)::noKey + 1 == 0);

// The id of `name`, which starts with a letter, in any case; 0 for a name the table lacks.
// Inlined into the parse's loop over names, which GCC otherwise leaves calling it.
[[gnu::always_inline]] inline PropertyId propertyIdOfLetterName(std::string_view name) noexcept {
    if (name.size() < minPropertyNameLength || name.size() > maxPropertyNameLength) {
        return 0;
    }
    // noKey is the largest size_t: one more is 0, no property.
    return static_cast<PropertyId>(propertyHash.find(name) + 1);
}

}  // namespace telvo::css::detail
