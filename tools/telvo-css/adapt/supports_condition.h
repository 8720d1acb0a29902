// The condition of @supports, evaluated as a current browser does where adapt can tell.
#pragma once

#include <string>
#include <vector>

#include "css_tokens.h"

namespace telvo::adapt {

enum class Truth { no, yes, unknown };

struct SupportsAnswer {
    Truth truth = Truth::unknown;
    std::string problem;  // for unknown: the part adapt cannot decide
};

// "(property: value)" holds when the property is a standard CSS property of the table adapt
// knows and the value is one current browsers take for it (a conservative check: a value it
// cannot read is unknown, not false); a custom property takes any value. "selector(...)" holds
// for a selector of types, classes, ids, attributes, combinators and the pseudo-classes and
// pseudo-elements of the table. "not", "and" and "or" combine these; anything else is unknown.
SupportsAnswer evaluateSupports(const std::vector<Token>& prelude);

}  // namespace telvo::adapt
