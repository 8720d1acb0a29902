// The readable goldens: a small sheet that touches every part of the import, its result block
// decoded as JSON and the export of its records as CSS, all three checked in under golden/.
// On a difference the test names the first line that differs and writes the whole actual text
// beside the build; scripts/update-goldens.sh takes such texts in on purpose.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "abi/golden_file.h"
#include "abi/memory_export.h"
#include "host_block_builder.h"
#include "host_module.h"
#include "result_block.h"
#include "result_json.h"

namespace telvo::test {
namespace {

Bytes blockBytesOf(const DecodedRecord& r) {
    Bytes bytes;
    for (const ExtensionBlock& b : r.blocks) {
        bytes.insert(bytes.end(), b.bytes.begin(), b.bytes.end());
    }
    return bytes;
}

// The records of a result block as the style table of a host document, in the same order.
// Export refuses a style whose name holds one of # { } / @ \ (code 11), so the record of the id
// selector stays out.
Bytes hostBlockOf(const Bytes& result) {
    HostBlockBuilder builder;
    for (const DecodedRecord& r : decodeResult(result).records) {
        if (r.name.find_first_of("#{}/@\\") == std::string::npos) {
            builder.record(makeRecord(
                r.wideName, [&r](hostformat::FixedPart& f) { f = r.fixed; }, blockBytesOf(r)));
        }
    }
    return builder.build();
}

class ReadableGolden : public ::testing::Test {
  protected:
    void SetUp() override {
        sheet_ = readGolden("feature.css");
        ASSERT_FALSE(sheet_.empty()) << goldenPath("feature.css") << " is missing";
        result_ = importedBlock(sheet_.c_str());
    }
    std::string sheet_;
    Bytes result_;
};

TEST_F(ReadableGolden, TheSheetGivesTheCheckedInRecords) {
    expectGolden("feature.json", resultJson(result_));
}

TEST_F(ReadableGolden, ItsRecordsExportAsTheCheckedInText) {
    const MemoryExport exported = exportInMemory(hostBlockOf(result_));
    ASSERT_EQ(exported.code, TELVO_OK);
    ASSERT_EQ(exported.bytes.size(), std::size_t{exported.length} + 1);
    expectGolden("feature-export.css", exported.text());
}

}  // namespace
}  // namespace telvo::test
