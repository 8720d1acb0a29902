// adapt's CSS reader: the tokens a browser sees, and which media queries apply.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "css_tokens.h"
#include "css_tree.h"
#include "media_query.h"

namespace telvo::adapt {
namespace {

// Each token as "type:value", spaces as "_".
std::string described(std::string_view css) {
    // Indexed by the numeric value of TokenType, so the order must be that of the enumerators. One
    // that is added or moved there has to be added or moved here, or tokens get the wrong label,
    // and an index past the end is undefined behaviour.
    constexpr std::array<std::string_view, 24> names{
        "ident", "function", "at",         "hash",      "string", "bad-string", "url", "bad-url",
        "delim", "number",   "percentage", "dimension", "_",      "cdo",        "cdc", ":",
        ";",     ",",        "[",          "]",         "(",      ")",          "{",   "}"};
    std::string out;
    for (const Token& token : tokenize(css)) {
        out += out.empty() ? "" : " ";
        out += names[static_cast<std::size_t>(token.type)];
        switch (token.type) {
            case TokenType::delim:
                // Tokens told by `text` appear as the sheet wrote them, so a number keeps its sign
                // and a percentage its % sign.
                out += ":" + token.text;
                break;
            case TokenType::number:
            case TokenType::percentage:
                out += ":" + token.text;
                break;
            case TokenType::dimension:
                // Both parts, number with unit and then the unit alone: `1.5rem/rem`. In `1e` no
                // digit follows the e, so it is a unit and not an exponent, and the result is
                // `1e/e`.
                out += ":" + token.text + "/" + token.value;
                break;
            case TokenType::ident:
            case TokenType::function:
            case TokenType::atKeyword:
            case TokenType::hash:
            case TokenType::string:
            case TokenType::url:
                // The value is the content with its escapes resolved and its marks removed: no
                // quotes, no # and no @. `\41 b` therefore shows as `ident:Ab`.
                out += ":" + token.value;
                break;
            default:
                // Spaces, punctuation and the bad tokens are told by their label alone.
                break;
        }
    }
    return out;
}

// `tokens` is in the notation that described() writes.
struct TokenCase {
    std::string css;
    std::string tokens;
};

class Tokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(Tokens, AsCssSyntaxReadsThem) {
    // There is no PrintTo for this struct, so the sheet is added to the message to tell which case
    // failed.
    EXPECT_EQ(described(GetParam().css), GetParam().tokens) << GetParam().css;
}

// A comment gives no token but does not join the spaces on its two sides, hence `_ _`. A newline
// ends a string as bad-string and is itself read as space, so the closing quote after it opens a
// new, empty string. In `.\31 0` the space belongs to the escape, which leaves the single
// identifier `10`.
INSTANTIATE_TEST_SUITE_P(
    Reader, Tokens,
    ::testing::Values(TokenCase{"p{color:red}", "ident:p { ident:color : ident:red }"},
                      TokenCase{"/* } */a /**/ b", "ident:a _ _ ident:b"},
                      TokenCase{"\"a;}\\\"b\" 'c", "string:a;}\"b _ string:c"},
                      TokenCase{"\"a\nb\"", "bad-string _ ident:b string:"},
                      TokenCase{"url( x.png ) url(\"y\") url(a b)",
                                "url:x.png _ function:url string:y ) _ bad-url"},
                      TokenCase{"1.5rem -0.5 +.5e1px 50% 1e",
                                "dimension:1.5rem/rem _ number:-0.5 _ "
                                "dimension:+.5e1px/px _ percentage:50% _ "
                                "dimension:1e/e"},
                      TokenCase{"#fff #1a .\\31 0 --x -webkit-a",
                                "hash:fff _ hash:1a _ delim:. ident:10 _ "
                                "ident:--x _ ident:-webkit-a"},
                      TokenCase{"@media !important <!-- -->",
                                "at:media _ delim:! ident:important _ cdo _ cdc"},
                      TokenCase{"\\41 b", "ident:Ab"}));

// One rule holds both kinds of item, to show that they stay in a single list in source order.
TEST(Tree, DeclarationsNestedRulesAndImportance) {
    const std::vector<Rule> rules = parseStyleSheet(
        "a { color: red ! IMPORTANT; &:hover { color: blue } --x: { y }; b: c }\n@import x;");
    ASSERT_EQ(rules.size(), 2U);
    const Rule& a = rules[0];
    // The four are color, the nested rule, --x and b. Although `--x: { y }` has a block it is a
    // declaration, and `b: c` needs no semicolon before it to follow the nested rule's block.
    ASSERT_EQ(a.items.size(), 4U);
    ASSERT_TRUE(a.items[0].declaration);
    EXPECT_EQ(a.items[0].declaration->name, "color");
    EXPECT_TRUE(a.items[0].declaration->important);
    // The value ends before the `!`: neither the importance nor the space around it is part of it.
    EXPECT_EQ(tokensText(a.items[0].declaration->value), "red");
    ASSERT_TRUE(a.items[1].rule);
    EXPECT_EQ(tokensText(a.items[1].rule->prelude), "&:hover");
    ASSERT_TRUE(a.items[2].declaration);
    EXPECT_EQ(a.items[2].declaration->name, "--x");
    ASSERT_TRUE(a.items[3].declaration);
    EXPECT_EQ(a.items[3].declaration->name, "b");
    EXPECT_TRUE(rules[1].atRule);
    EXPECT_EQ(rules[1].atName, "import");
    // Tells a statement that ends at its semicolon from an at-rule whose block is empty.
    EXPECT_FALSE(rules[1].hasBlock);
}

// The three flags are the answers expected for Medium::print, Medium::screen and Medium::all.
struct MediaCase {
    std::string query;
    bool print;
    bool screen;
    bool all;
};

class Media : public ::testing::TestWithParam<MediaCase> {};

TEST_P(Media, AppliesToTheMedium) {
    const MediaCase& c = GetParam();
    // The prelude of "@media QUERY {}".
    const std::vector<Rule> rules = parseStyleSheet("@media " + c.query + " {}");
    // Guards the indexing below. The case with an empty query has to give a rule as well, one
    // whose prelude names no medium.
    ASSERT_EQ(rules.size(), 1U);
    EXPECT_EQ(mediaApplies(rules[0].prelude, Medium::print), c.print) << c.query;
    EXPECT_EQ(mediaApplies(rules[0].prelude, Medium::screen), c.screen) << c.query;
    EXPECT_EQ(mediaApplies(rules[0].prelude, Medium::all), c.all) << c.query;
}

// Medium::all is a medium of its own and not a wildcard: `screen, print` applies to each of the
// two but not to it. In these cases a query with a feature in brackets applies nowhere, even
// `print and (min-width: 1px)`.
INSTANTIATE_TEST_SUITE_P(
    Reader, Media,
    ::testing::Values(MediaCase{"print", true, false, false},
                      MediaCase{"PRINT", true, false, false}, MediaCase{"all", true, true, true},
                      MediaCase{"", true, true, true}, MediaCase{"only print", true, false, false},
                      MediaCase{"not screen", true, false, false},
                      MediaCase{"not all", false, false, false},
                      MediaCase{"screen, print", true, true, false},
                      MediaCase{"print and (min-width: 1px)", false, false, false},
                      MediaCase{"(prefers-reduced-motion: reduce)", false, false, false},
                      MediaCase{"tv", false, false, false}));

}  // namespace
}  // namespace telvo::adapt
