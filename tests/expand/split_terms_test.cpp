/*
 * Checks how a value is cut into terms by both forms of splitTerms, the one that returns strings
 * and the one that fills a caller's views. One table drives both, so they are held to the same
 * terms.
 */
#include "expand/split_terms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace telvo::expand {
namespace {

TEST(SplitTerms, SpacesSeparateAndOneQuotePairIsRemoved) {
    struct Case {
        std::string_view value;
        std::vector<std::string> terms;
    };
    // Quotes go before the split and need not match, so "'a' 'b'" loses only its outermost two. A
    // tab is skipped after a space but belongs to the term inside "1px\t2px". An empty value still
    // gives one empty term.
    const Case cases[] = {
        {"1px", {"1px"}},
        {"1px 2px", {"1px", "2px"}},
        {"1px  2px", {"1px", "2px"}},
        {"1px 2px   ", {"1px", "2px"}},
        {"1px \t 2px", {"1px", "2px"}},
        {"1px\t2px", {"1px\t2px"}},
        {"\"1px 2px\"", {"1px", "2px"}},
        {"'1px 2px\"", {"1px", "2px"}},
        {"rgb(1, 2, 3)", {"rgb(1,", "2,", "3)"}},
        {"a,b/c", {"a,b/c"}},
        {"'a' 'b'", {"a'", "'b"}},
        {"''", {""}},
        {"'", {""}},
        {"", {""}},
        {"' 1px'", {"", "1px"}},
        {"'  '", {""}},
        {"1 2 3 4 5 6", {"1", "2", "3", "4", "5", "6"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitTerms(c.value), c.terms) << '"' << c.value << '"';
        // The views into a span: the same terms, as many as fit, and the count of all of them.
        std::array<std::string_view, 4> views;
        // Six terms for four views must still count as 6. A wrong count ends the test here, before
        // views that may be unfilled are compared.
        ASSERT_EQ(splitTerms(c.value, views), c.terms.size()) << '"' << c.value << '"';
        for (std::size_t i = 0; i < std::min(views.size(), c.terms.size()); ++i) {
            EXPECT_EQ(views[i], c.terms[i]) << '"' << c.value << "\" term " << i;
        }
    }
}

}  // namespace
}  // namespace telvo::expand
