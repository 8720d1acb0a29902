// The splitting of a shorthand value into its terms.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace telvo::expand {

// Terms are separated by spaces alone; a run of spaces (and other white space after the first
// space) counts as one separator. One enclosing pair of quote characters, single or double and
// not necessarily alike, is removed first. There is always at least one term; a term is empty
// only when the value, unquoted, is empty or begins with a space.
std::vector<std::string> splitTerms(std::string_view value);

}  // namespace telvo::expand
