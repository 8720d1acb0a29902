// var() references resolved as a browser computes them, from the custom properties of the root
// element (":root" and "html") and of the style's own selector.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "css_tokens.h"

namespace telvo::adapt {

// The custom properties one selector declares, each the value that wins its cascade.
using CustomScope = std::unordered_map<std::string, std::vector<Token>>;

struct Substitution {
    std::vector<Token> value;  // when it resolved
    bool resolved = false;
    bool changed = false;  // it held var()
    std::string problem;   // why it did not resolve
};

// Substitutes every var() of `value`: the property of `own` when the selector declares it, else
// of `root`, else the fallback. A property whose value refers to itself, through any chain, is
// invalid, as is a var() of an unknown property without fallback; then the whole value is.
Substitution substitute(const std::vector<Token>& value, const CustomScope* own,
                        const CustomScope& root);

}  // namespace telvo::adapt
