/*
 * Checks that page-break-before and page-break-after become blocks with codes 21 and 20, while
 * only some keywords also change paraFlags.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "import_fixture.h"

namespace telvo::test {
namespace {

namespace record = hostformat::record;

struct PageBreakCase {
    const char* css;
    std::uint16_t flags;
    std::vector<BlockContent> blocks;
};

TEST(PageBreakImport, BreakKeywordsGiveBlocksBeforeThenAfter) {
    // The 0x0020 in every row comes from the default widows and orphans; always before adds 0x0010
    // and avoid after adds 0x0008. Block 21 precedes block 20 even where the sheet names them the
    // other way round.
    const PageBreakCase cases[] = {
        {"page-break-before: always", 0x0030, {{21, 0, 35}}},
        {"page-break-after: avoid", 0x0028, {{20, 0, 36}}},
        {"page-break-before: left", 0x0020, {{21, 0, 34}}},
        {"page-break-before: right", 0x0020, {{21, 0, 33}}},
        {"page-break-after: auto", 0x0020, {{20, 0, 37}}},
        {"page-break-after: left; page-break-before: avoid", 0x0020, {{21, 0, 36}, {20, 0, 34}}},
        {"page-break-after: Always", 0x0020, {}},
    };
    for (const PageBreakCase& c : cases) {
        const DecodedRecord r = importStyle(std::string("p { ") + c.css + " }");
        EXPECT_EQ(r.fixed.get(record::paraFlags), c.flags) << c.css;
        EXPECT_EQ(blockContents(r), c.blocks) << c.css;
    }
}

}  // namespace
}  // namespace telvo::test
