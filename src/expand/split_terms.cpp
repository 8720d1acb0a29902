#include "expand/split_terms.h"

#include "values/ascii.h"

namespace telvo::expand {
namespace {

constexpr bool isQuote(char c) noexcept {
    return c == '"' || c == '\'';
}

// Calls `visit` with each term, a view of `value`, and the position in `value` where it starts.
template <class Visit>
void forEachTerm(std::string_view value, Visit&& visit) {
    std::size_t unquoted = 0;
    if (!value.empty() && isQuote(value.front()) && isQuote(value.back())) {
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

}  // namespace

std::vector<std::string> splitTerms(std::string_view value, std::vector<std::size_t>* offsets) {
    std::vector<std::string> terms;
    forEachTerm(value, [&](std::string_view term, std::size_t offset) {
        if (offsets != nullptr) {
            offsets->push_back(offset);
        }
        terms.emplace_back(term);
    });
    return terms;
}

std::size_t splitTerms(std::string_view value, std::span<std::string_view> terms) {
    std::size_t count = 0;
    forEachTerm(value, [&](std::string_view term, std::size_t) {
        if (count < terms.size()) {
            terms[count] = term;
        }
        ++count;
    });
    return count;
}

}  // namespace telvo::expand
