#include "expand/split_terms.h"

#include <gtest/gtest.h>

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
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitTerms(c.value), c.terms) << '"' << c.value << '"';
    }
}

}  // namespace
}  // namespace telvo::expand
