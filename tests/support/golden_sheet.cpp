/*
 * Builds one large style sheet text by cycling through fixed tables of rule bodies and selector
 * prefixes. The loop index alone picks the body, the prefix and the number in the selectors, so
 * every call returns the same text. Changing a table, its order or the loop therefore changes the
 * sheet and what an import makes of it.
 */
#include "golden_sheet.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace telvo::test {
namespace {

// Rule bodies, each used with many selector names: shorthands, every display kind, table
// cells, borders, lists, colours, fonts, quotes, capitals, unknown and custom properties.
constexpr std::array<std::string_view, 24> bodies{{
    "font-family: Georgia, 'Times New Roman', serif; font-size: 11pt; color: #202020; "
    "line-height: 1.4",
    "font: bold italic 14pt/18pt Arial; margin: 12pt 0 6pt; page-break-after: avoid",
    "margin-left: 0.5in; text-indent: -18pt; list-style: square inside",
    "border: 1px solid gray; padding: 2pt 4pt; background-color: #ffffcc",
    "display: table-cell; vertical-align: top; border-bottom: 2px double black",
    "text-align: justify; widows: 3; orphans: 2; text-decoration: underline line-through",
    "color: rgb(10%, 20%, 30%); font-style: italic; font-weight: 600",
    "display: inline; font-size: 120%; background: navy url(x.png) no-repeat",
    "display: block; border-width: thin medium thick 3px; border-style: dotted dashed",
    "display: list-item; list-style-type: lower-roman; margin: 1em 2em",
    "display: table; width: 50%; height: 2in; float: left; white-space: nowrap",
    "display: none; color: red",
    "display: table-row; padding-left: 3mm; border-left: thick groove ButtonFace",
    "COLOR: Red; Font-Weight: BOLD; TEXT-ALIGN: Center; line-height: Normal",
    "--custom: 1px; -webkit-box-shadow: none; transition: all .2s; color: #abc",
    "font-family: \"Courier New\"; font-size: x-large; letter-spacing: 2px",
    "position: absolute; top: 10px; left: -5px; right: auto; bottom: 1cm; z-index: 3",
    "page-break-before: always; page-break-inside: avoid; clear: both",
    "border-top: 1pt solid #123456; border-right: 2pt dashed; border-color: red green",
    "font: 10px monospace; text-decoration: none; background-color: transparent",
    "display: run-in; font-size: 2em",
    "margin: -3pt auto; padding: 1pc 2pc 3pc 4pc; text-indent: 5%",
    "font-size: 9; font-variant: small-caps; text-transform: uppercase; visibility: hidden",
    "border-style: solid; border-width: 0; color: windowtext; background: #ff0",
}};

// Prefixes for the .c and #id selectors; the empty one leaves a bare class or id. Since 8 divides
// 24, a body always meets the same prefix: body 9 is only ever used with p.
constexpr std::array<std::string_view, 8> elements{
    {"", "p", "h1", "div > p", "ul li", "td", "span + em", "*"}};

}  // namespace

std::string goldenSheet() {
    std::string sheet = "@charset \"utf-8\";\n@media print { p { color: red } }\n";
    for (std::size_t i = 0; i < 6000; ++i) {
        if (i % 50 == 0) {
            // Written before rules 0, 50, 100 and so on, 120 times in all, so that comments and
            // HTML comment marks fall between rules.
            sheet += "/* section " + std::to_string(i / 50) + " */\n<!-- -->\n";
        }
        // Every seventh rule repeats an earlier name, so that merges span several rules.
        const std::size_t name = i % 7 == 6 ? i / 3 : i;
        const std::string_view element = elements[i % elements.size()];
        // The three selectors repeat at different rates. Rule 13 takes number 4 and writes td.c4,
        // td#id4 and x4, while rule 4 wrote ul li.c4, ul li#id4 and x4, so only x4 is shared. Ids
        // wrap at 500, which makes rules 1 and 1001 both name p#id1, with different bodies.
        sheet += std::string(element) + ".c" + std::to_string(name) + ",  " + std::string(element) +
                 "#id" + std::to_string(name % 500) + " , x" + std::to_string(name) + "{\n  " +
                 std::string(bodies[i % bodies.size()]) + ";\n}\n";
    }
    return sheet;
}

}  // namespace telvo::test
