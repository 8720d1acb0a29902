// The largest inputs the formats allow. A style name is at most 32766 UTF-16 units, since
// nameLength counts its bytes and the 0 unit in 16 bits; a style table holds at most 65535
// records, since its recordCount is 16 bits wide.
#include <gtest/gtest.h>

#include <string>

#include "result_block.h"
#include "sample_inputs.h"

namespace telvo::test {
namespace {

// Drives import and export at the edges of their 16-bit fields and checks that data is kept whole
// or left out, never cut short. Import tests feed style sheet text through importOf and inspect
// the decoded records; export tests build a host block, export it to memory and search the text.
// The name limit follows from 32766 * 2 + 2 = 65534 bytes, while one more unit would need 65536,
// which 16 bits cannot hold.
constexpr std::size_t longestName = 32766;

// Counts matches that do not overlap: "aa" occurs twice in "aaaa". The search moves on by the
// length of what, which therefore must not be empty.
std::size_t countOf(const std::string& text, std::string_view what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + what.size())) {
        ++count;
    }
    return count;
}

DecodedResult importOf(const std::string& sheet) {
    const Bytes result = importedBytes(sheet.c_str());
    EXPECT_FALSE(result.empty());
    // The expectation above does not end the test, so an empty block gives a default result here
    // instead of reaching the decoder.
    return result.empty() ? DecodedResult{} : decodeResult(result);
}

TEST(FormatLimits, SelectorsLongerThanANameCanHoldMakeNoRecord) {
    struct Case {
        std::size_t length;
        bool recorded;
    };
    // The lengths are the last that fits, the first that does not, and one whose byte count of
    // 120002 would wrap to a plausible 54466.
    for (const Case c :
         {Case{longestName, true}, Case{longestName + 1, false}, Case{60000, false}}) {
        SCOPED_TRACE(c.length);
        const std::string selector(c.length, 'a');
        const DecodedResult result = importOf("h1, " + selector + ", p { color: red }");
        // The selectors on either side must survive when the long one is dropped. Stopping here on
        // a wrong count also protects the element accesses below.
        ASSERT_EQ(result.records.size(), c.recorded ? 3u : 2u);
        EXPECT_EQ(result.records.front().name, "h1");
        EXPECT_EQ(result.records.back().name, "p");
        if (c.recorded) {
            EXPECT_EQ(result.records[1].name, selector);
            EXPECT_EQ(result.records[1].nameLength, 65534u);
        }
    }
}

TEST(FormatLimits, ASheetWhoseOnlySelectorIsTooLongGivesAnEmptyResult) {
    const DecodedResult result = importOf(std::string(60000, 'x') + " { color: red }");
    // Even without records the import succeeds and hands back a block.
    EXPECT_EQ(result.blockSize, 16u);
    EXPECT_TRUE(result.records.empty());
}

TEST(FormatLimits, TheLongestStyleNameIsExportedWhole) {
    const std::u16string name(longestName, u'N');
    const platform::GlobalHandle host = globalBlockOf(
        HostBlockBuilder()
            .record(makeRecord(u"First"))
            .record(makeRecord(name,
                               [](hostformat::FixedPart& fixed) {
                                   fixed.set(hostformat::record::fontSize, std::int16_t{-240});
                                   fixed.set(hostformat::record::charMask,
                                             hostformat::record::charbit::fontSize);
                               }))
            .build());
    const ExportResult out = exportToMemory(host);
    // Freed before the assertion, which would leave the test early and leak the block.
    platform::globalFree(host);
    ASSERT_EQ(out.code, TELVO_OK);
    // Starts with the end of the previous rule and ends with the opening brace, so neither a
    // shortened nor a lengthened name can match.
    const std::string head = "\r\n}\r\n" + std::string(longestName, 'N') + " {\r\n\t";
    const std::size_t at = out.text.find(head);
    ASSERT_NE(at, std::string::npos);
    // Searching from at skips the first record; the stored -240 comes out as 12pt, 20 units to the
    // point.
    EXPECT_NE(out.text.find("\r\n\tfont-size: 12pt;", at), std::string::npos);
    EXPECT_TRUE(out.text.ends_with(";\r\n}\r\n"));
}

TEST(FormatLimits, AFullStyleTableIsExported) {
    constexpr std::size_t records = 65535;
    HostBlockBuilder builder;
    for (std::size_t i = 0; i < records; ++i) {
        std::string name = "s";
        name += std::to_string(i);
        // The names are plain ASCII, so widening char by char gives correct UTF-16.
        builder.record(
            makeRecord(std::u16string(name.begin(), name.end()), [](hostformat::FixedPart& fixed) {
                fixed.set(hostformat::record::italic, std::uint8_t{1});
                fixed.set(hostformat::record::charMask, hostformat::record::charbit::italic);
            }));
    }
    const platform::GlobalHandle host = globalBlockOf(builder.build());
    const ExportResult out = exportToMemory(host);
    platform::globalFree(host);
    ASSERT_EQ(out.code, TELVO_OK);
    // The closing brace is part of the pattern, so this counts rules that end in the italic
    // declaration, one per record.
    EXPECT_EQ(countOf(out.text, "\tfont-style: italic;\r\n}\r\n"), records);
    EXPECT_TRUE(out.text.starts_with("s0 {"));
    EXPECT_NE(out.text.find("\r\ns65534 {"), std::string::npos);
}

TEST(FormatLimits, AnImportMayReturnMoreRecordsThanAStyleTableHolds) {
    // The result header counts records in 32 bits.
    constexpr std::size_t selectors = 70000;
    std::string sheet;
    // Each selector is distinct, so none can merge with another. A count cut to 16 bits would show
    // 4464 instead of 70000.
    for (std::size_t i = 0; i < selectors; ++i) {
        sheet += ".c" + std::to_string(i) + " { color: red }\n";
    }
    const DecodedResult result = importOf(sheet);
    EXPECT_EQ(result.records.size(), selectors);
}

}  // namespace
}  // namespace telvo::test
