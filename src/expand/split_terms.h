// The splitting of a shorthand value into its terms.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace telvo::expand {

// Terms are separated by spaces alone; a run of spaces (and other white space after the first
// space) counts as one separator. One enclosing pair of quote characters, single or double and
// not necessarily alike, is removed first. There is always at least one term; a term is empty
// only when the value, unquoted, is empty or begins with a space.
// With `offsets`, the position in `value` where each term starts is appended to it.
std::vector<std::string> splitTerms(std::string_view value,
                                    std::vector<std::size_t>* offsets = nullptr);
// The same terms as views of `value`: the first of them go to `terms`, as many as it holds, and
// the count of all of them is returned.
std::size_t splitTerms(std::string_view value, std::span<std::string_view> terms);

}  // namespace telvo::expand
