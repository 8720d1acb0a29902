/*
 * Imports generated style sheets and checks how much memory stays held afterwards: within its
 * bound after a huge sheet, unchanged when an ordinary sheet is imported again. Both tests release
 * the kept memory first, so earlier imports do not count.
 */
#include "base/kept_memory.h"

#include <gtest/gtest.h>

#include <string>

#include "filter/call_frame.h"
#include "filter/import_job.h"
#include "platform/platform.h"

namespace telvo {
namespace {

// `rules` rules of a name each, with declarations that go through the record step.
std::string sheetOf(int rules) {
    std::string sheet;
    for (int i = 0; i < rules; ++i) {
        // The remainder keeps the colour at six digits: 100000 for rule 0, at most 100000 + 899998
        // = 999998.
        sheet += ".rule" + std::to_string(i) + " { color: #" + std::to_string(100000 + i % 899999) +
                 "; margin: " + std::to_string(i % 9) +
                 "pt 2pt; font: bold 12pt Arial; border: 1px solid red }\n";
    }
    return sheet;
}

void import(const std::string& sheet) {
    void* result = nullptr;
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(runJob<ImportJob>(sheet.c_str(), &result), TELVO_OK);
    EXPECT_GT(platform::globalSize(result), sheet.size());
    platform::globalFree(result);
}

TEST(MemoryKeptBetweenCalls, StaysWithinItsBoundAfterALargeImport) {
    base::keptMemory().release();
    // A model and a result block of tens of megabytes.
    import(sheetOf(120000));
    EXPECT_LE(base::memoryKeptBetweenCalls(), base::keptMemoryBound);
    EXPECT_LE(base::keptMemory().size(), base::KeptMemory::largestTotal);
}

TEST(MemoryKeptBetweenCalls, IsReusedBySheetsOfOrdinarySize) {
    base::keptMemory().release();
    const std::string sheet = sheetOf(3000);
    import(sheet);
    const std::size_t kept = base::keptMemory().size();
    EXPECT_GT(kept, 0u);
    import(sheet);
    EXPECT_EQ(base::keptMemory().size(), kept);
    EXPECT_LE(base::memoryKeptBetweenCalls(), base::keptMemoryBound);
}

}  // namespace
}  // namespace telvo
