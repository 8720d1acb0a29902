#include "expand/split_terms.h"

#include "values/ascii.h"

namespace telvo::expand {
namespace {

constexpr bool isQuote(char c) noexcept {
    return c == '"' || c == '\'';
}

}  // namespace

std::vector<std::string> splitTerms(std::string_view value, std::vector<std::size_t>* offsets) {
    std::size_t unquoted = 0;
    if (!value.empty() && isQuote(value.front()) && isQuote(value.back())) {
        unquoted = 1;
        value = value.size() == 1 ? std::string_view() : value.substr(1, value.size() - 2);
    }
    std::vector<std::string> terms;
    std::size_t at = 0;
    while (true) {
        if (offsets != nullptr) {
            offsets->push_back(unquoted + at);
        }
        const std::size_t space = value.find(' ', at);
        if (space == std::string_view::npos) {
            // The last term runs to the end of the value.
            terms.emplace_back(value.substr(at));
            return terms;
        }
        terms.emplace_back(value.substr(at, space - at));
        at = space + 1;
        while (at < value.size() && values::isAsciiSpace(value[at])) {
            ++at;
        }
        if (at == value.size()) {
            return terms;
        }
    }
}

}  // namespace telvo::expand
