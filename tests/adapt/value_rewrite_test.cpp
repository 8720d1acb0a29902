// Each rewrite of a declaration value: the value as written, the value adapt writes and the
// codes of what it tells.
#include "value_rewrite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "css_tokens.h"

namespace telvo::adapt {
namespace {

struct RewriteCase {
    std::string property;
    std::string value;
    std::string expected;
    std::vector<std::string> codes;  // changes, then findings
};

void PrintTo(const RewriteCase& c, std::ostream* out) {
    *out << c.property << ": " << c.value;
}

class Rewrites : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(Rewrites, WriteTheValueTheFilterReads) {
    const RewriteCase& c = GetParam();
    std::vector<Token> tokens = tokenize(c.value);
    const ValueRewrite rewrite = rewriteValue(c.property, std::move(tokens), 12);
    EXPECT_EQ(tokensText(rewrite.value), c.expected);
    std::vector<std::string> codes;
    for (const Note& note : rewrite.changes) {
        codes.push_back(note.code);
    }
    for (const Note& note : rewrite.findings) {
        codes.push_back(note.code);
    }
    EXPECT_EQ(codes, c.codes);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Rewrites,
    ::testing::Values(
        // rem by the root size, 12pt; other units stay.
        RewriteCase{"font-size", "1.25rem", "15pt", {"rem-converted"}},
        RewriteCase{"margin", "0.25rem 1REM", "3pt 12pt", {"rem-converted", "rem-converted"}},
        RewriteCase{"font-size", "1.5em", "1.5em", {}}, RewriteCase{"width", "10vw", "10vw", {}},
        // calc() of lengths that resolve; with a percentage or a font-relative unit it stays.
        RewriteCase{"padding-left", "calc(1rem + 4px)", "15pt", {"calc-evaluated"}},
        RewriteCase{"margin-top", "calc(-0.5 * 1rem)", "-6pt", {"calc-evaluated"}},
        RewriteCase{"width", "calc((1in - 2pt) / 2)", "35pt", {"calc-evaluated"}},
        RewriteCase{"width", "calc(100% - 2rem)", "calc(100% - 2rem)", {}},
        RewriteCase{"font-size", "calc(1.3rem + .6vw)", "calc(1.3rem + .6vw)", {}},
        // A bare 0 gets a unit where a length is required, not where a number is.
        RewriteCase{"margin", "0 auto", "0pt auto", {"zero-given-unit"}},
        RewriteCase{"border", "0", "0pt", {"zero-given-unit"}},
        RewriteCase{"z-index", "0", "0", {}},
        RewriteCase{"font", "0/0 a", "0/0pt a", {"zero-given-unit"}},
        // Unitless line heights, also in font, become percentages.
        RewriteCase{"line-height", "1.5", "150%", {"line-height-percent"}},
        RewriteCase{"font",
                    "700 1rem/1.2 Arial",
                    "700 12pt/120% Arial",
                    {"rem-converted", "line-height-percent"}},
        RewriteCase{"line-height", "14pt", "14pt", {}},
        // Colours: what the filter reads stays; opaque forms are exact, translucent ones are
        // composited over white.
        RewriteCase{"color", "#0d6efd", "#0d6efd", {}},
        RewriteCase{"color", "rgb(13, 110, 253)", "rgb(13, 110, 253)", {}},
        RewriteCase{"color", "rgb(13 110 253)", "#0d6efd", {"colour-converted"}},
        RewriteCase{"color", "rgba(0, 0, 0, 1)", "#000000", {"colour-converted"}},
        RewriteCase{"color", "rgb(100%, 0%, 50%)", "#ff0080", {"colour-converted"}},
        RewriteCase{"color", "rgba(0, 0, 0, 0.5)", "#808080", {"colour-composited"}},
        RewriteCase{"color", "rgb(0 0 0 / 25%)", "#bfbfbf", {"colour-composited"}},
        RewriteCase{"background-color", "#f00c", "#ff3333", {"colour-composited"}},
        RewriteCase{"background-color", "#ff000080", "#ff7f7f", {"colour-composited"}},
        RewriteCase{"background-color", "#ff0000ff", "#ff0000", {"colour-converted"}},
        // transparent is no colour to the filter, as nothing painted is: it stays, and a
        // fully transparent colour becomes it.
        RewriteCase{"background-color", "transparent", "transparent", {}},
        RewriteCase{"border", "1px solid transparent", "1px solid transparent", {}},
        RewriteCase{"background-color", "rgba(0, 0, 0, 0)", "transparent", {"colour-converted"}},
        RewriteCase{"color", "#0000", "transparent", {"colour-converted"}},
        // oklab() and oklch() by the CSS Color 4 formulas, clipped to sRGB; color-mix() with
        // premultiplied alpha; light-dark() as the light scheme.
        RewriteCase{"color", "oklch(54.6% 0.1724 254.2deg)", "#066fd1", {"colour-converted"}},
        RewriteCase{"color", "oklch(98.51% 0 0deg)", "#fafafa", {"colour-converted"}},
        RewriteCase{"color", "oklch(0.7 0.4 150)", "#00d600", {"colour-converted"}},
        RewriteCase{"color", "oklab(62.8% 0.225 0.126)", "#ff0000", {"colour-converted"}},
        RewriteCase{"color", "oklch(50% 0.1 20 / 50%)", "#c9a4a5", {"colour-composited"}},
        RewriteCase{"color", "color-mix(in srgb, #f00, #00f)", "#800080", {"colour-converted"}},
        RewriteCase{"color", "color-mix(in srgb, #f00 25%, #00f)", "#4000bf", {"colour-converted"}},
        RewriteCase{
            "color", "color-mix(in oklch, #f00 25%, #00f)", "#7a00f4", {"colour-converted"}},
        RewriteCase{"color",
                    "color-mix(in oklab, #000 12%, transparent)",
                    "#e0e0e0",
                    {"colour-composited"}},
        RewriteCase{
            "color",
            "color-mix(in oklab, oklch(77.02% 0.1658 71.02deg) calc(1 * 100%), transparent)",
            "#f59f00",
            {"colour-converted"}},
        RewriteCase{
            "color", "color-mix(in srgb, #f00 30%, #00f 30%)", "#b366b3", {"colour-composited"}},
        RewriteCase{"color", "color-mix(in lab, #f00, #00f)", "color-mix(in lab, #f00, #00f)", {}},
        RewriteCase{"color", "color-mix(in srgb, red, #00f)", "color-mix(in srgb, red, #00f)", {}},
        RewriteCase{
            "color", "light-dark(#fff, oklch(26.86% 0 0deg))", "#ffffff", {"colour-converted"}},
        RewriteCase{"color",
                    "light-dark(oklch(92.19% 0 0deg), oklch(37.15% 0 0deg))",
                    "#e5e5e5",
                    {"colour-converted"}},
        RewriteCase{"color", "light-dark(#fff, 1px)", "light-dark(#fff, 1px)", {}},
        RewriteCase{"color", "hsl(120, 100%, 25%)", "#008000", {"colour-converted"}},
        RewriteCase{"color", "hsla(0.5turn 100% 50% / 1)", "#00ffff", {"colour-converted"}},
        RewriteCase{"color", "mediumpurple", "#9370db", {"colour-converted"}},
        RewriteCase{"color", "RebeccaPurple", "#663399", {"colour-converted"}},
        RewriteCase{"color", "currentcolor", "currentcolor", {}},
        RewriteCase{
            "border-top", "1px solid rgba(0,0,0,.175)", "1px solid #d2d2d2", {"colour-composited"}},
        RewriteCase{"box-shadow", "0 0 0 rgba(0,0,0,.5)", "0 0 0 rgba(0,0,0,.5)", {}},
        RewriteCase{"color", "rgb(1, 2)", "rgb(1, 2)", {}}));

TEST(NumberText, FourDecimalsAtMostAndNoTrailingZeros) {
    EXPECT_EQ(numberText(10.5), "10.5");
    EXPECT_EQ(numberText(12), "12");
    EXPECT_EQ(numberText(1.0 / 3), "0.3333");
    EXPECT_EQ(numberText(-0.00001), "0");
}

}  // namespace
}  // namespace telvo::adapt
