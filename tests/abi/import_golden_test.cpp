// A large generated sheet that goes through every part of the import: the record count, the size
// and the hash of the whole result block are compared with the figures the test holds. Any change
// of a byte shows here; the finer tests tell where. Its 12929 records are too many for a readable
// golden (feature.json is the readable one): on a difference the test writes them, decoded,
// beside the build; run it at the revision before as well and diff the two generated-import.json
// files to see what changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "abi/golden_file.h"
#include "golden_sheet.h"
#include "host_module.h"
#include "result_json.h"

namespace telvo::test {
namespace {

TEST(ImportGolden, AGeneratedSheetGivesTheSameResultBlockAsBefore) {
    const std::string sheet = goldenSheet();
    const HostApi& api = hostApi();
    void* block = nullptr;
    ASSERT_EQ(api.import(nullptr, nullptr, sheet.c_str(), &block, nullptr, nullptr), TELVO_OK);
    const std::size_t size = api.globalSize(block);
    const auto* data = static_cast<const unsigned char*>(api.globalLock(block));
    std::uint32_t records = 0;
    std::memcpy(&records, data + 12, sizeof records);
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    const std::uint64_t hash = fnv1a(bytes);
    const bool same = records == 12929u && size == 4449984u && hash == 0xa44291799d2ca060ULL;
    const std::string decoded = same ? std::string() : resultJson(bytes);
    api.globalUnlock(block);
    api.globalFree(block);
    EXPECT_EQ(records, 12929u);
    EXPECT_EQ(size, 4449984u);
    EXPECT_EQ(hash, 0xa44291799d2ca060ULL);
    if (!same) {
        ADD_FAILURE() << "the records, decoded: " << writeActual("generated-import.json", decoded);
    }
}

}  // namespace
}  // namespace telvo::test
