#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "import/mapping_observer.h"
#include "import_fixture.h"

namespace telvo::test {
namespace {

std::string manyStyles() {
    constexpr std::string_view bodies[] = {
        "color: red; margin: 1pt 2pt",
        "border: 1px solid gray; padding: 2pt 4pt",
        "display: table-cell; vertical-align: top; border-bottom: 2px double black",
        "font: bold 14pt Arial; page-break-after: avoid",
    };
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        text += ".s" + std::to_string(i) + ", h1.t" + std::to_string(i % 700) + " { " +
                std::string(bodies[i % 4]) + " }\n";
    }
    return text;
}

// Unobserved, a style whose rules give the declarations of an earlier record repeats that
// record's body; observed, every style is mapped. Both give the same result block.
TEST(RepeatedBodies, GiveTheRecordsThatMappingEveryStyleGives) {
    const std::string sheets[] = {
        ".a, .b, .c { border: 1px solid red; padding: 2pt; color: blue }",
        ".a { color: red } .b { color: red } .c { color: blue } .d { color: red }",
        // Order decides between a side's width and its style none.
        ".a { border-top-width: 2px; border-top-style: none; border-top-style: solid }"
        ".b { border-top-style: none; border-top-style: solid; border-top-width: 2px }",
        // The same declarations split over rules in another way.
        ".a { color: red } .a { margin: 1pt } .b { color: red; margin: 1pt } .c { color: red }",
        ".x { margin: 1pt } .c { margin: 1pt }",
        // The last declaration of a side decides margins and paddings.
        ".a { margin: 1pt; margin-left: 2em; padding: 3pt; padding-left: 1em }"
        ".b { padding-top: 1pt; padding: 2pt 3pt; margin-top: 1in; margin: 0 }",
        // Values that differ in case or by one byte.
        ".a { color: Red } .b { color: red } .c { color: reD } .d { color: #abcdef }"
        ".e { color: #abcdeF } .f { font-family: Georgia, serif } .g { font-family: Georgia }",
        // Names that go through the name index, and names an earlier record has.
        ".a, .\xc3\xa9, .b { color: red } .\xc3\xa9, .c { color: red; margin: 1pt } .a, .d "
        "{ color: red }",
        "td, th { padding: 1pt } td { color: red } th { color: red }",
        ".a {} .b {} .c { color: red } .d {}",
        manyStyles(),
    };
    SilentObserver observer;
    for (const std::string& sheet : sheets) {
        EXPECT_EQ(importResultBytes(sheet), importResultBytes(sheet, &observer)) << sheet;
    }
}

TEST(RepeatedBodies, KeepEachStyleItsOwnName) {
    const DecodedResult result = importSheet(".a, .b { color: red } .c { color: red }");
    ASSERT_EQ(result.records.size(), 3u);
    const char* names[] = {".a", ".b", ".c"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(result.records[i].name, names[i]);
        EXPECT_EQ(result.records[i].fixed.get(hostformat::record::textColor), 0x0000FFu);
    }
}

}  // namespace
}  // namespace telvo::test
