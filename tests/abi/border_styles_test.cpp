// Every border style keyword, through the module both ways: the line import records for it, and
// the border-style export writes back for that record.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "host_block_builder.h"
#include "host_module.h"
#include "memory_export.h"
#include "result_block.h"

namespace telvo::test {
namespace {

namespace record = hostformat::record;
namespace borderflag = record::borderflag;

// Import reduces the ten keywords to no line, a single line or a double line, so the round trip is
// lossy: dotted goes in as a single line and comes back as solid.
TEST(BorderStyles, EachStyleImportsAsItsLineAndExportsAsSolidOrDouble) {
    struct Case {
        const char* style;
        std::uint16_t flags;   // borderFlags
        const char* exported;  // the border declarations export writes, or none
    };
    constexpr std::uint16_t single = borderflag::sides | borderflag::singleLine;
    constexpr std::uint16_t doubled = borderflag::sides | borderflag::doubleLine;
    // One unbroken run, so the search below also checks the order of the four declarations. The
    // sheet gives neither colour nor padding, yet export writes black and 0pt.
    const char* const solidLines =
        "\r\n\tborder-color: black;\r\n\tborder-style: solid;\r\n\tborder-width: 2px;"
        "\r\n\tpadding: 0pt;";
    const Case cases[] = {
        {"none", 0, nullptr},
        {"hidden", 0, nullptr},
        {"dotted", single, solidLines},
        {"dashed", single, solidLines},
        {"solid", single, solidLines},
        {"double", doubled,
         "\r\n\tborder-color: black;\r\n\tborder-style: double;\r\n\tborder-width: 2px;"
         "\r\n\tpadding: 0pt;"},
        {"groove", single, solidLines},
        {"ridge", single, solidLines},
        {"inset", single, solidLines},
        {"outset", single, solidLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const std::string css = std::string("p { display: block; border: 2px ") + c.style + " }";
        const Bytes result = importedBlock(css.c_str());
        const DecodedResult decoded = decodeResult(result);
        // Stops the whole test, not just this style, since records[0] is read next.
        ASSERT_EQ(decoded.records.size(), 1u);
        const hostformat::FixedPart& fixed = decoded.records[0].fixed;
        EXPECT_EQ(fixed.get(record::borderFlags), c.flags);
        // 2px is 1.5pt, which is 30 in twentieths of a point. With none and hidden the width is 0
        // although the sheet still says 2px.
        EXPECT_EQ(fixed.get(record::borderWidth), c.exported != nullptr ? 30 : 0);

        // The record as import laid it out, in a host document.
        const std::size_t first = hostformat::resultheader::size;
        const auto begin = result.begin() + static_cast<std::ptrdiff_t>(first);
        // The record's first 32 bits hold its size in bytes, so they bound the copy that starts
        // right after the result header.
        const Bytes recordBytes(begin, begin + static_cast<std::ptrdiff_t>(load32(result, first)));
        const MemoryExport exported =
            exportInMemory(HostBlockBuilder().record(recordBytes).build());
        ASSERT_EQ(exported.code, TELVO_OK);
        const std::string text(exported.text());
        if (c.exported != nullptr) {
            EXPECT_NE(text.find(c.exported), std::string::npos) << text;
        } else {
            // Matches any property whose name starts with border, so not even a colour or width
            // may be left behind.
            EXPECT_EQ(text.find("border"), std::string::npos) << text;
        }
    }
}

}  // namespace
}  // namespace telvo::test
