// The property table: the 102 CSS property names the filter knows, each with its PropertyId,
// its CSS initial value and whether it is inherited, listed once in css/properties.def. Ids
// 1..88 are longhands, 89..102 shorthands; other parts of the system rely on these ranges. The
// initial value and the inherited flag are reference data that no operation consults.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace telvo::css {

// 0 for a name the table lacks.
using PropertyId = std::uint16_t;

struct PropertyInfo {
    std::string_view name;  // lower case ASCII
    PropertyId id;
    std::string_view initialValue;
    bool inherited;
};

namespace detail {

// The position of each line of the list, counting from 1; `end` follows the last.
enum class PropertyLine : PropertyId {
    noProperty,
#define TELVO_PROPERTY(constant, name, initialValue, inherited) constant,
#include "css/properties.def"
#undef TELVO_PROPERTY
    end
};

}  // namespace detail

// The ids by name, derived from the list (`float_` because `float` is reserved).
namespace prop {
#define TELVO_PROPERTY(constant, name, initialValue, inherited) \
    inline constexpr PropertyId constant = static_cast<PropertyId>(detail::PropertyLine::constant);
#include "css/properties.def"
#undef TELVO_PROPERTY
}  // namespace prop

inline constexpr std::size_t propertyCount =
    static_cast<std::size_t>(detail::PropertyLine::end) - 1;
inline constexpr PropertyId firstShorthand = prop::background;
// The lengths of the shortest and longest names; names outside them are not looked up.
inline constexpr std::size_t minPropertyNameLength = 3;
inline constexpr std::size_t maxPropertyNameLength = 21;

// In id order; one row a property.
inline constexpr std::array<PropertyInfo, propertyCount> propertyTable{{
#define TELVO_PROPERTY(constant, name, initialValue, inherited) \
    {name, prop::constant, initialValue, inherited},
#include "css/properties.def"
#undef TELVO_PROPERTY
}};

// The property's id after ASCII lower-casing of a copy of `name`; 0 for an unknown name, for
// one shorter than 3 or longer than 21 characters and for a null pointer. No other
// normalisation: whitespace, escapes and vendor prefixes make the lookup fail.
PropertyId propertyIdOf(std::string_view name) noexcept;
PropertyId propertyIdOf(const char* name) noexcept;

// The table's lower-case name for `id`, or an empty view when no entry carries the id (0, or
// above 102). A non-empty result points at NUL-terminated constant text.
std::string_view propertyName(PropertyId id) noexcept;

}  // namespace telvo::css
