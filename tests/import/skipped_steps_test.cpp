#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include "import_fixture.h"

namespace telvo::test {
namespace {

// Unobserved, a step is left out when the style gives none of the properties it reads;
// observed, every step runs. Each body gives one step's properties alone, or what its step
// makes of a missing or empty value, so that a step left out that would have written anything
// shows as a difference between the two result blocks.
TEST(SkippedSteps, GiveTheRecordsThatRunningEveryStepGives) {
    constexpr std::string_view bodies[] = {
        "",
        "text-align: center",
        // The keep flags come from the default widows and orphans without any of these.
        "widows: 1",
        "orphans: 5",
        "page-break-inside: avoid",
        "page-break-before: always",
        "page-break-after: avoid",
        "line-height: 14pt",
        "text-indent: 2em",
        "border-left-width: 2px",
        "border-top-style: none",
        "border-bottom-color: red",
        "border: 1px solid red",
        "margin-right: 3pt",
        "margin: 1pt 2em",
        "width: 10pt",
        "height: 50%",
        "position: absolute",
        "top: 1pt; left: -2pt",
        "float: left",
        "white-space: pre",
        "list-style-type: disc",
        "list-style-type: upper-roman",
        "font-family: Arial",
        "font-size: 12pt",
        "font-weight: bold",
        "font-style: italic",
        "text-decoration: underline line-through",
        "color: #123456",
        "background-color: yellow",
        "vertical-align: top",
        // Table-like styles: by display, and by a padding or border longhand.
        "display: table-cell",
        "display: table-cell; background-color: red; vertical-align: middle",
        "padding-left: 4pt",
        "padding: 1pt 2pt 3pt 4pt; margin-top: 1pt; width: 2in; float: right",
        "display: none; color: red",
        "display: inline; text-align: right",
    };
    std::string sheet;
    for (std::size_t i = 0; i < std::size(bodies); ++i) {
        sheet += ".s" + std::to_string(i) + " { " + std::string(bodies[i]) + " }\n";
    }
    SilentObserver observer;
    EXPECT_EQ(importResultBytes(sheet), importResultBytes(sheet, &observer));
    // One body at a time, so that a difference names its body.
    for (const std::string_view body : bodies) {
        const std::string one = ".a { " + std::string(body) + " }";
        EXPECT_EQ(importResultBytes(one), importResultBytes(one, &observer)) << one;
    }
}

}  // namespace
}  // namespace telvo::test
