// Declaration values rewritten into forms the filter reads with the same meaning: rem as points,
// calc() of lengths that resolve, a unit for 0 where a length is required, colours as
// "#rrggbb", unitless line heights as percentages.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "css_tokens.h"

namespace telvo::adapt {

// A change a rewrite made, or a finding it gives, by its stable code.
struct Note {
    std::string code;
    std::string detail;
};

struct ValueRewrite {
    std::vector<Token> value;
    std::vector<Note> changes;
    std::vector<Note> findings;
};

// `property` in lower case; `rootPoints` the root font size in points, what 1rem is.
ValueRewrite rewriteValue(std::string_view property, std::vector<Token> value, double rootPoints);

// A number as the rewrites write it: at most four decimals, no trailing zeros.
std::string numberText(double number);

// Points per unit of an absolute length unit, or of "rem"; none for another unit.
std::optional<double> pointsPer(std::string_view unit, double rootPoints);

// The initial value, as the filter reads it, of a longhand that does not inherit and whose
// initial value the filter reads; empty for any other.
std::string_view initialValueOf(std::string_view longhand);

// Whether the declaration paints nothing where an earlier one of the property may paint: a
// colour or background colour "transparent", or a background without a colour (none, an image,
// positions), which sets the background colour to transparent. The filter reads none of these
// as a colour and lets an earlier one stand.
bool paintsNothing(std::string_view property, const std::vector<Token>& value);

struct PhysicalDeclaration {
    std::string_view property;
    std::vector<Token> value;
};

// A logical property (margin-inline-start, padding-block, inset-inline, border-inline-end...)
// as the physical ones it sets in horizontal text that runs left to right, with their values;
// empty for any other property, or a value of more terms than the property takes.
std::vector<PhysicalDeclaration> physicalOf(std::string_view property,
                                            const std::vector<Token>& value);

// Whether the value leaves the property as if the style did not declare it: "inherit" or
// "unset" of a property that inherits, "initial" or "unset" of one that does not. The filter
// takes none of these and lets an earlier declaration stand.
bool leavesUnset(std::string_view property, const std::vector<Token>& value);

// The longhands a property sets, itself for a longhand.
std::vector<std::string_view> longhandsOf(std::string_view property);

}  // namespace telvo::adapt
