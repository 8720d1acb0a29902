/*
 * Turns property names into ids and ids back into names over the constant property table. The
 * static_asserts check at compile time what the two lookups take for granted, so a change to the
 * list that breaks an assumption stops the build. Neither direction keeps state or allocates here.
 */
#include "css/properties.h"

#include <algorithm>

#include "css/ascii_lower.h"
#include "css/perfect_hash.h"
#include "css/property_lookup.h"

namespace telvo::css {
namespace {

using detail::propertyHash;
using detail::propertyNames;

constexpr bool isAsciiLetter(char c) noexcept {
    return asciiLower(c) >= 'a' && asciiLower(c) <= 'z';
}

constexpr bool namesAreLowerCaseWithinBounds() {
    // The bounds start crossed, shortest at 21 and longest at 3, so the final equality holds only
    // if names of exactly 3 and 21 characters exist and none falls outside.
    std::size_t shortest = maxPropertyNameLength;
    std::size_t longest = minPropertyNameLength;
    for (const PropertyInfo& row : propertyTable) {
        for (char c : row.name) {
            if (!((c >= 'a' && c <= 'z') || c == '-')) {
                return false;
            }
        }
        shortest = row.name.size() < shortest ? row.name.size() : shortest;
        longest = row.name.size() > longest ? row.name.size() : longest;
    }
    return shortest == minPropertyNameLength && longest == maxPropertyNameLength;
}

static_assert(propertyCount == 102 && firstShorthand == 89,
              "102 properties: the longhands 1..88, then the shorthands");
static_assert(namesAreLowerCaseWithinBounds(),
              "names are lower case and the length bounds are those of the table");
// propertyIdOf relies on this when it turns away names by their first character.
static_assert(std::all_of(propertyTable.begin(), propertyTable.end(),
                          [](const PropertyInfo& row) { return isAsciiLetter(row.name.front()); }),
              "names start with a letter");
static_assert(isPerfectFor(propertyHash, propertyNames), "the property hash has a collision");

}  // namespace

PropertyId propertyIdOf(std::string_view name) noexcept {
    // Every name of the table starts with a letter: custom properties ("--x") and vendor
    // prefixes ("-x-"), common in real sheets, end here.
    if (name.empty() || !isAsciiLetter(name.front())) {
        return 0;
    }
    return detail::propertyIdOfLetterName(name);
}

PropertyId propertyIdOf(const char* name) noexcept {
    // The explicit string_view picks the other overload; passing the pointer on would call this
    // one again.
    return name == nullptr ? PropertyId{0} : propertyIdOf(std::string_view(name));
}

std::string_view propertyName(PropertyId id) noexcept {
    if (id == 0 || id > propertyCount) {
        return {};
    }
    // Ids count from 1 and rows from 0: id 102 reads row 101.
    return propertyTable[id - 1U].name;
}

}  // namespace telvo::css
