// Whole sheets adapted: what comes out, and what adapt tells of it.
#include "adapt_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace telvo::adapt {
namespace {

// One whole-sheet case: `css` goes through adaptSheet with `medium` set and the other options left
// at their defaults, and both the text that comes out and the codes of its findings must match.
// The plain tests further down call adaptSheet themselves for what such a case cannot express: the
// map of style names, the root font size, the position of a finding, a second pass over the
// output, and sheets that are generated because they are too large to write out.
struct SheetCase {
    std::string name;
    std::string css;
    // Compared character for character, layout included: two spaces before a declaration, one
    // declaration to a line and a newline after the closing brace. It is empty when no style is
    // left.
    std::string expected;
    std::vector<std::string> findings;  // codes, in order
    // Stands last and has a default, so that a case can end at its findings; only the screen case
    // sets it.
    Medium medium = Medium::print;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SheetCase. Without it a failing case would be shown as the raw bytes of the struct instead of by
// its name.
void PrintTo(const SheetCase& c, std::ostream* out) {
    *out << c.name;
}

// Keeps the order and the repeats, so a sheet with two media blocks left out must give
// `media-left-out` twice. Detail and position are dropped here; FindingsTellWhere checks the
// position.
std::vector<std::string> findingCodes(const AdaptResult& result) {
    std::vector<std::string> codes;
    for (const Entry& entry : result.findings) {
        codes.push_back(entry.code);
    }
    return codes;
}

// Adds nothing to the base class; it gives the suite its name and the type that GetParam returns.
class Sheets : public ::testing::TestWithParam<SheetCase> {};

// Looks at the text and the findings only. What adapt lists under `changes`, such as a converted
// unit, is not compared, so a case that converts something still expects an empty list of codes.
TEST_P(Sheets, AdaptAsABrowserReadsThem) {
    const SheetCase& c = GetParam();
    AdaptOptions options;
    options.medium = c.medium;
    const AdaptResult result = adaptSheet(c.css, options);
    // Both checks are EXPECT, so a case that fails on its text still shows how its findings
    // differ.
    EXPECT_EQ(result.css, c.expected);
    EXPECT_EQ(findingCodes(result), c.findings);
}

// The expected text carries no !important, so the place of a declaration has to decide what wins:
// from `margin-top: 1pt !important; margin: 2pt` the shorthand is written first and margin-top
// after it, while a `color: blue` beaten by an important red is dropped. A var() that does not
// resolve still takes part in the cascade: after `padding: 4px`, `padding-left: var(--x)` comes
// out as `padding-left: 0pt`, and a lone earlier `color: red` is removed instead. When adding a
// case, work out the order of the declarations as well as their values.
INSTANTIATE_TEST_SUITE_P(
    Adapt, Sheets,
    ::testing::Values(
        SheetCase{"var from the root, with fallbacks, nesting and cycles",
                  ":root { --c: #123456; --a: var(--b); --b: var(--a); --s: var(--u, 2pt) }\n"
                  "html { --n: var(--c) }\n"
                  "p { color: var(--n); margin-top: var(--s); width: var(--a, 3pt); "
                  "height: var(--nope) }",
                  "p {\n  color: #123456;\n  margin-top: 2pt;\n  width: 3pt;\n}\n",
                  {"var-unresolved"}},
        SheetCase{"the cascade of the root's custom properties",
                  ":root { --a: red; --b: red !important }\nhtml { --a: blue; --b: blue }\n"
                  ":root { --c: red } :root { --c: green }\np { color: var(--a); "
                  "background-color: var(--b); outline-color: var(--c) }",
                  "p {\n  color: red;\n  background-color: red;\n  outline-color: green;\n}\n",
                  {}},
        SheetCase{"var of the style's own selector first",
                  ":root { --c: red }\n.b { --c: blue; color: var(--c) }\n.x { color: var(--c) }",
                  ".b {\n  color: blue;\n}\n.x {\n  color: red;\n}\n",
                  {}},
        SheetCase{"!important: the browser's winner is kept",
                  "p { color: red !important; color: blue; margin-top: 1pt !important; margin: "
                  "2pt }",
                  "p {\n  color: red;\n  margin: 2pt;\n  margin-top: 1pt;\n}\n",
                  {"important-decided"}},
        SheetCase{"!important and shorthands that set more or less",
                  ".p { border-color: red !important; border-top: 2pt solid blue; "
                  "border-left-color: green }\n"
                  ".q { margin-top: 1pt !important; margin-top: 3pt !important; margin: 2pt }",
                  ".p {\n  border-top: 2pt solid blue;\n  border-color: red;\n}\n"
                  ".q {\n  margin-top: 1pt;\n  margin: 2pt;\n  margin-top: 3pt;\n}\n",
                  {"important-decided"}},
        SheetCase{"!important across rules of one selector",
                  ".u { padding: 0 !important }\n.u { padding: 4pt }",
                  ".u {\n  padding: 0pt;\n}\n",
                  {"important-decided"}},
        SheetCase{"print media unwrapped in source order, others left out",
                  "p { color: red }\n@media print { p { color: blue } h1 { color: green } }\n"
                  "@media screen and (min-width: 576px) { p { color: gray } }\n"
                  "@media (prefers-reduced-motion: reduce) { p { color: gray } }\n"
                  "@media not screen { h2 { color: black } }\nh3 { color: navy }",
                  "p {\n  color: red;\n  color: blue;\n}\nh1 {\n  color: green;\n}\n"
                  "h2 {\n  color: black;\n}\nh3 {\n  color: navy;\n}\n",
                  {"media-left-out", "media-left-out"}},
        SheetCase{"screen media for --media screen",
                  "@media screen { p { color: blue } }\n@media print { h1 { color: red } }",
                  "p {\n  color: blue;\n}\n",
                  {"media-left-out"},
                  Medium::screen},
        SheetCase{"other at-rules left out, one finding each",
                  "@charset \"utf-8\";\n@import url(x.css);\n@font-face { font-family: X; src: "
                  "url(x.woff) }\n@keyframes spin { from { color: red } to { color: blue } }\n"
                  "@layer base;\n"
                  "@page { margin: 1in }\nh1 { color: red }",
                  "h1 {\n  color: red;\n}\n",
                  {"at-rule-left-out", "at-rule-left-out", "at-rule-left-out", "at-rule-left-out",
                   "at-rule-left-out", "at-rule-left-out"}},
        SheetCase{
            "@supports: a true condition is unwrapped, a false or unknown one left out",
            "@supports (display: grid) { p { color: red } }\n"
            "@supports not (display: grid) { h1 { color: red } }\n"
            "@supports (display: nonsense) or (position: sticky) { h2 { color: red } }\n"
            "@supports (gap: 1rem) and (not (float: middle)) { h3 { color: red } }\n"
            "@supports selector(:has(> img)) { h4 { color: red } }\n"
            "@supports (--x: { a }) and (color: oklch(50% 0.1 20)) { h5 { color: red } }\n"
            "@supports (text-wrap: balance) { h6 { color: red } }\n"
            "@supports not (text-wrap: balance) { ul { color: red } }\n"
            "@supports (display: grid) and (display: flex) or (top: 0) { ol { color: red } }\n"
            "@supports selector(:frob) { dl { color: red } }\n"
            ".n { @supports (display: flex) { color: blue } }",
            "p {\n  color: red;\n}\nh2 {\n  color: red;\n}\nh3 {\n  color: red;\n}\n"
            "h4 {\n  color: red;\n}\nh5 {\n  color: red;\n}\n.n {\n  color: blue;\n}\n",
            {"supports-left-out", "supports-left-out", "supports-left-out", "supports-left-out",
             "supports-left-out"}},
        SheetCase{"a var() that does not resolve leaves the property unset, as in a browser",
                  ".a { padding-left: 4px; color: red }\n.a { padding-left: var(--on-parent) }\n"
                  ".b { padding: 4px; border: 1px solid red; color: red !important }\n"
                  ".b { padding-left: var(--x); border-left: var(--y); color: var(--z) }",
                  ".a {\n  color: red;\n}\n"
                  ".b {\n  padding: 4px;\n  border: 1px solid red;\n  color: red;\n"
                  "  padding-left: 0pt;\n  border-left-width: medium;\n"
                  "  border-left-style: none;\n}\n",
                  {"unset-earlier", "var-unresolved", "var-unresolved", "var-unresolved",
                   "unset-earlier", "var-unresolved"}},
        SheetCase{"an important var() that does not resolve wins over later declarations too",
                  ".a { color: var(--x) !important; color: red; margin: 1pt }\n"
                  ".a { margin-top: var(--y) !important; margin-top: 2pt }",
                  ".a {\n  margin: 1pt;\n  margin-top: 0pt;\n}\n",
                  {"var-unresolved", "important-decided", "var-unresolved", "important-decided"}},
        SheetCase{"what paints nothing wins over an earlier colour",
                  ".c { background-color: #fff; color: red }\n.c { background: none; color: "
                  "transparent }\n.d { background: url(x.png) #fff } .d { background-color: "
                  "transparent }\n.e { background-color: #fff } .e { background: url(x.png) blue }",
                  ".c {\n  background: none;\n  color: transparent;\n}\n"
                  ".d {\n  background: url(x.png) #fff;\n  background-color: transparent;\n}\n"
                  ".e {\n  background-color: #fff;\n  background: url(x.png) blue;\n}\n",
                  {"unset-earlier", "unset-earlier", "unset-earlier"}},
        SheetCase{"inherit, initial and unset win over an earlier declaration",
                  ".i { color: red; margin-top: 4px; font-size: 9pt; border-top-color: red }\n"
                  ".i { color: inherit; margin-top: initial; font-size: unset; "
                  "border-top-color: inherit }",
                  ".i {\n  border-top-color: red;\n  color: inherit;\n  margin-top: initial;\n"
                  "  font-size: unset;\n  border-top-color: inherit;\n}\n",
                  {"unset-earlier", "unset-earlier", "unset-earlier"}},
        SheetCase{"the important declarations of * win over each style's own",
                  "@media print { * { color: black !important; background: transparent "
                  "!important } }\n"
                  ".e { color: red; background-color: #eee; margin: 0 }\n.f { margin: 0 }\n"
                  ".g { color: blue !important }\n.h { background-color: red !important }",
                  "* {\n  color: black;\n  background: transparent;\n}\n"
                  ".e {\n  color: black;\n  background: transparent;\n  margin: 0pt;\n}\n"
                  ".f {\n  margin: 0pt;\n}\n.g {\n  color: blue;\n}\n"
                  ".h {\n  background: transparent;\n  background-color: red;\n}\n",
                  {"important-decided", "important-decided"}},
        SheetCase{
            "logical properties as the physical ones of left-to-right text",
            ".a { margin-inline: 1px 2px; padding-inline-start: 1rem; padding-block: 3px; "
            "border-inline-end: 1px solid red; inset-block-end: 0; margin-inline-end: 1px 2px "
            "3px }",
            ".a {\n  margin-left: 1px;\n  margin-right: 2px;\n  padding-left: 12pt;\n"
            "  padding-top: 3px;\n  padding-bottom: 3px;\n  border-right: 1px solid red;\n"
            "  bottom: 0pt;\n  margin-right: 1px 2px 3px;\n}\n",
            {}},
        SheetCase{"a sheet that turns text round keeps its logical properties",
                  ".r { direction: rtl }\n.a { margin-inline-start: 1px }",
                  ".r {\n  direction: rtl;\n}\n.a {\n  margin-inline-start: 1px;\n}\n",
                  {}},
        SheetCase{"the kind adapt sets never overrides a display the sheet gives",
                  "label { display: inline-block; color: red }\n.x { display: flex }\n"
                  "a.x { color: red }\n.y.z { display: block }\na.z.y { color: red }\n"
                  "a.w { color: red }\ndiv.x { padding: 1pt }\n* { display: block }\n"
                  "em { color: red }",
                  "label {\n  display: inline-block;\n  color: red;\n}\n"
                  ".x {\n  display: flex;\n}\na.x {\n  color: red;\n}\n"
                  ".y.z {\n  display: block;\n}\na.z.y {\n  color: red;\n}\n"
                  "a.w {\n  color: red;\n}\ndiv.x {\n  padding: 1pt;\n}\n"
                  "* {\n  display: block;\n}\nem {\n  color: red;\n}\n",
                  {}},
        SheetCase{"nesting flattened",
                  ".card { color: red; .title { color: blue } &.wide { width: 10pt } "
                  "@media print { font-size: 9pt } }",
                  ".card {\n  color: red;\n  font-size: 9pt;\n}\n.card.wide {\n  width: 10pt;\n}\n",
                  {"selector-left-out"}},
        SheetCase{
            "selectors that name no style are left out; lists split",
            "a:hover, p > a, [dir] p, p::before, h1, .lead, p.note, .btn.active, #top, * "
            "{ color: red }",
            "h1 {\n  color: red;\n}\n.lead {\n  color: red;\n}\np.note {\n  color: red;\n}\n"
            ".btn.active {\n  color: red;\n}\n#top {\n  color: red;\n}\n*"
            " {\n  color: red;\n}\n",
            {"selector-left-out", "selector-left-out", "selector-left-out", "selector-left-out"}},
        SheetCase{"element kinds: inline elements become character styles",
                  "em { font-style: italic }\nh2 { border-bottom: 1pt solid red }\n"
                  "td { padding: 2pt }\n.x { padding: 2pt }\nspan { display: block }",
                  "em {\n  font-style: italic;\n  display: inline;\n}\n"
                  "h2 {\n  border-bottom: 1pt solid red;\n  display: block;\n}\n"
                  "td {\n  padding: 2pt;\n}\n.x {\n  padding: 2pt;\n}\n"
                  "span {\n  display: block;\n}\n",
                  {}},
        SheetCase{"custom properties alone make no style",
                  ":root { --a: 1px }\n.only-vars { --b: 2px }",
                  "",
                  {}},
        SheetCase{"a value the filter would cut short is left out",
                  "p { font-family: \"a;b\", serif; color: red }\n"
                  "q { quotes: \"}\" \"{\" }",
                  "p {\n  color: red;\n}\n",
                  {"value-left-out", "value-left-out"}},
        SheetCase{"a name the filter would read as another property is left out",
                  "p { _height: 1px; color: red; -webkit-x: 1 }",
                  "p {\n  color: red;\n  -webkit-x: 1;\n}\n",
                  {"property-left-out"}},
        SheetCase{"a block that never closes ends with the text",
                  "p { color: red; } @media print { h1 { color: blue",
                  "p {\n  color: red;\n}\nh1 {\n  color: blue;\n}\n",
                  {}},
        SheetCase{"strings and comments hold no structure",
                  "/* } p { */ p { font-family: \"x { y\" /* ; */ }\n",
                  "",
                  {"value-left-out"}}));

// The map's keys are selectors as the sheet writes them, and each value gives the style name to
// write and its kind. A kind given here beats the sheet: h1 says `display: inline`, yet the
// paragraph kind makes it `display: block`.
TEST(Adapt, MapNamesStylesAndGivesTheirKind) {
    AdaptOptions options;
    options.map["h1"] = {"Heading 1", StyleKind::paragraph};
    // With fromSheet the map only renames: the expected Lead style has no display, just as an
    // unmapped class would have none.
    options.map[".lead"] = {"Lead", StyleKind::fromSheet};
    // Unmapped, `a:hover` is left out with a `selector-left-out` finding, as a case above shows.
    // Naming it in the map makes it a style of its own, which is why the findings must be empty at
    // the end.
    options.map["a:hover"] = {"Link Hover", StyleKind::character};
    const AdaptResult result = adaptSheet(
        "h1 { color: red; display: inline }\n.lead { font-size: 1.25rem }\n"
        "a:hover { color: blue }",
        options);
    // The font size is 1.25rem at the default root of 12pt, so 1.25 × 12 = 15pt.
    EXPECT_EQ(result.css,
              "Heading 1 {\n  color: red;\n  display: block;\n}\n"
              "Lead {\n  font-size: 15pt;\n}\nLink Hover {\n  color: blue;\n  display: "
              "inline;\n}\n");
    EXPECT_TRUE(result.findings.empty());
}

// A root size given in the options scales rem: 2 × 7.5pt = 15pt, where the default of 12pt would
// give 24pt.
TEST(Adapt, RootFontSizeSetsRem) {
    AdaptOptions options;
    options.rootPoints = 7.5;  // 10px
    EXPECT_EQ(adaptSheet("p { margin-top: 2rem }", options).css, "p {\n  margin-top: 15pt;\n}\n");
}

// The same 2rem margin is adapted under different root sizes, so the margin that comes out tells
// which size was used.
TEST(Adapt, RootFontSizeComesFromTheSheet) {
    // Starts with a newline so that it can be appended to any rule for the root.
    const std::string rem = "\np { margin-top: 2rem }";
    // 62.5% is taken of the default 12pt, which makes the root 7.5pt and 2rem 15pt. The html rule
    // itself is still written with its percentage.
    EXPECT_EQ(adaptSheet("html { font-size: 62.5% }" + rem, {}).css,
              "html {\n  font-size: 62.5%;\n}\np {\n  margin-top: 15pt;\n}\n");
    // `:root` is more specific than `html`, so its 9pt wins although the html rule comes later,
    // and it does so through a var(): 2 × 9pt = 18pt. Had the 20px won, which is 15pt, the margin
    // would be 30pt. Only the margin is searched for, since the text of the root's own style does
    // not matter here.
    EXPECT_NE(
        adaptSheet(":root { --s: 9pt; font-size: var(--s) }\nhtml { font-size: 20px }" + rem, {})
            .css.find("margin-top: 18pt;"),
        std::string::npos);
    // One the sheet does not fix, and what --root-font-size gives, win over it.
    EXPECT_NE(adaptSheet("html { font-size: 2vw }" + rem, {}).css.find("margin-top: 24pt;"),
              std::string::npos);
    AdaptOptions options;
    // This is the same number as the default, on purpose. A given 12 has to be told apart from
    // none given: it yields 24pt, while the sheet's 62.5% alone would yield 15pt.
    options.rootPoints = 12;
    EXPECT_NE(adaptSheet("html { font-size: 62.5% }" + rem, options).css.find("margin-top: 24pt;"),
              std::string::npos);
}

// Lines and columns count from 1, and the finding points at the start of the declaration, not at
// the var() inside it: `height` follows two spaces on the second line, so it is at column 3, while
// the var() starts at column 11.
TEST(Adapt, FindingsTellWhere) {
    const AdaptResult result = adaptSheet("p {\n  height: var(--x);\n}", {});
    // An ASSERT, because the lines after it index the first finding.
    ASSERT_EQ(result.findings.size(), 1U);
    EXPECT_EQ(result.findings[0].line, 2U);
    EXPECT_EQ(result.findings[0].column, 3U);
}

// What adapt writes it writes again unchanged: a fixed point.
TEST(Adapt, AnAdaptedSheetStaysAsItIs) {
    // Mixes what adapt rewrites, so that the first pass has work to do. For example,
    // `calc(var(--s) + 1px)` is .5rem, or 6pt, plus 0.75pt; once it is written as a plain length
    // the second pass has nothing left to evaluate.
    const std::string css =
        ":root { --c: rgba(0,0,0,.5); --s: .5rem }\n"
        "h1, .h1 { color: var(--c) !important; margin: 0 0 var(--s); line-height: 1.2 }\n"
        "@media print { .d-print-none { display: none !important } }\n"
        ".btn { padding: calc(var(--s) + 1px) 0; border: 1px solid transparent; &:hover { "
        "color: red } }\n"
        "a { color: hsl(210 50% 40%) } em { font-style: italic }";
    const AdaptResult once = adaptSheet(css, {});
    // Runs with the same default options as the first pass, so a difference can come only from
    // adapt reading its own output otherwise than it wrote it.
    const AdaptResult twice = adaptSheet(once.css, {});
    EXPECT_EQ(twice.css, once.css);
    // Only the second pass must be free of findings. The first may tell of things it left out,
    // such as the nested `&:hover`, and these are no longer in its output.
    EXPECT_TRUE(twice.findings.empty());
    // Equal text is not enough: a rewrite that replaces a value by itself would still be told as a
    // change. Failing once for each entry prints its code and detail, which a check for an empty
    // list would not.
    for (const Entry& change : twice.changes) {
        ADD_FAILURE() << change.code << ": " << change.detail;
    }
}

// Hostile sheets: nesting as deep as the text is long, references that chain or double at
// every step, selector lists that multiply. adapt ends, and keeps what it can.
TEST(Adapt, BoundsWhatAHostileSheetCanMake) {
    // Deep enough that one stack frame for each level could exhaust the stack. That would end the
    // whole test program, since EXPECT_NO_THROW catches exceptions and not a stack overflow.
    const std::size_t depth = 100000;
    // The brackets balance, the last one closing calc( itself, so the h1 rule really stands
    // outside the p rule. It must survive whatever becomes of the deep value before it.
    std::string brackets = "p { width: calc(" + std::string(depth, '(') + "1pt" +
                           std::string(depth, ')') + ") }\nh1 { color: red }";
    EXPECT_NE(adaptSheet(brackets, {}).css.find("h1 {"), std::string::npos);
    // Alternates two colour functions that each take a colour as an argument, so that every level
    // of one nests in the other.
    std::string mixes = "p { color: ";
    for (std::size_t i = 0; i < depth; ++i) {
        mixes += i % 2 == 0 ? "color-mix(in srgb, #fff, " : "light-dark(#000, ";
    }
    // Closes all the colour functions, then opens as many brackets in an @supports condition and
    // never closes them. The value and the condition are thus both deep, and the second one ends
    // only with the text.
    mixes += "#000" + std::string(depth, ')') + "; @supports " + std::string(depth, '(') + " }";
    EXPECT_NO_THROW(adaptSheet(mixes, {}));
    // Nested rules this time, not brackets, and none of them is closed.
    std::string blocks;
    for (std::size_t i = 0; i < depth; ++i) {
        blocks += "a{";
    }
    EXPECT_NO_THROW(adaptSheet(blocks, {}));

    // Each property refers to the next, from --v0 through --v999 to --v1000, which is 1pt. There
    // is no cycle and every name is defined, so a finding here shows that the length of a chain is
    // bounded.
    std::string chain = ":root {";
    for (int i = 0; i < 1000; ++i) {
        chain += " --v" + std::to_string(i) + ": var(--v" + std::to_string(i + 1) + ");";
    }
    chain += " --v1000: 1pt }\np { width: var(--v0) }";
    AdaptResult chained = adaptSheet(chain, {});
    // One finding for the declaration that asked, not one for each link of the chain.
    ASSERT_EQ(chained.findings.size(), 1U);
    EXPECT_EQ(chained.findings[0].code, "var-unresolved");

    // Each property holds the one before it twice, so --d40 would expand to 2^40 copies of 1pt,
    // about a million million. The chain is only 40 links long, so the bound that matters here is
    // on the size of the result rather than on the depth.
    std::string doubling = ":root { --d0: 1pt;";
    for (int i = 1; i <= 40; ++i) {
        doubling += " --d" + std::to_string(i) + ": var(--d" + std::to_string(i - 1) + ") var(--d" +
                    std::to_string(i - 1) + ");";
    }
    doubling += " }\np { margin: var(--d40) }";
    // at() throws when there is no finding, which fails the test; operator[] on an empty vector
    // would be undefined behaviour.
    EXPECT_EQ(adaptSheet(doubling, {}).findings.at(0).code, "var-unresolved");

    // Every level puts its parent's selector in four times, so fully written out the innermost
    // selector would hold 4^30 copies of `a`, more than 10^18.
    std::string ampersands;
    for (int i = 0; i < 30; ++i) {
        ampersands += "& & & & {";
    }
    EXPECT_NO_THROW(adaptSheet("a { " + ampersands + " color: red", {}));

    // Each level pairs both of its selectors with every selector of its parent, so 20 levels
    // multiply to 2^20, or 1,048,576, selectors for the one declaration inside.
    std::string lists;
    for (int i = 0; i < 20; ++i) {
        lists += ".a, .b { ";
    }
    lists += "color: red";
    EXPECT_NO_THROW(adaptSheet(lists, {}));
}

}  // namespace
}  // namespace telvo::adapt
