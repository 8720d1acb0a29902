// The splitting of a shorthand value into its terms.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "values/ascii.h"

namespace telvo::expand {
namespace detail {

constexpr bool isQuote(char c) noexcept {
    return c == '"' || c == '\'';
}

}  // namespace detail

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

// The same terms handed one by one to `visit(term, offset)`, `term` a view of `value` and
// `offset` the position in `value` where it starts.
template <class Visit>
void forEachTerm(std::string_view value, Visit&& visit) {
    std::size_t unquoted = 0;
    if (!value.empty() && detail::isQuote(value.front()) && detail::isQuote(value.back())) {
        unquoted = 1;
        value = value.size() == 1 ? std::string_view() : value.substr(1, value.size() - 2);
    }
    std::size_t at = 0;
    while (true) {
        const std::size_t space = value.find(' ', at);
        if (space == std::string_view::npos) {
            // The last term runs to the end of the value.
            visit(value.substr(at), unquoted + at);
            return;
        }
        visit(value.substr(at, space - at), unquoted + at);
        at = space + 1;
        while (at < value.size() && values::isAsciiSpace(value[at])) {
            ++at;
        }
        if (at == value.size()) {
            return;
        }
    }
}

}  // namespace telvo::expand
