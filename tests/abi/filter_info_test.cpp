/*
 * Checks how getFilterInfo fills a block whose first word states the caller's size. The blocks are
 * filled with 0xEE beforehand, so a byte the call wrote can be told from one it left alone.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "host_block_builder.h"
#include "host_module.h"

namespace telvo::test {
namespace {

std::array<std::byte, 64> filled(std::uint32_t sizeWord) {
    std::array<std::byte, 64> block;
    block.fill(std::byte{0xEE});
    std::memcpy(block.data(), &sizeWord, sizeof sizeWord);
    return block;
}

TEST(GetFilterInfo, FillsAtMostTheCallersSizeAndAtMost56Bytes) {
    struct Case {
        std::uint32_t sizeWord;
        std::size_t filledBytes;
    };
    // Size 100 is cut to 56, and the word at the start must then read 56. Size 23 ends inside a
    // field: bytes 0 to 22 are filled and byte 23 stays 0xEE.
    for (const Case c : {Case{4, 4}, Case{8, 8}, Case{56, 56}, Case{100, 56}, Case{23, 23}}) {
        SCOPED_TRACE(c.sizeWord);
        auto block = filled(c.sizeWord);
        hostApi().getFilterInfo(block.data());
        EXPECT_EQ(load32(block, 0), c.filledBytes);
        for (std::size_t i = c.filledBytes; i < block.size(); ++i) {
            ASSERT_EQ(block[i], std::byte{0xEE}) << "byte " << i;
        }
    }
}

TEST(GetFilterInfo, ReportsTheAcceptedVersionsAndFixedValues) {
    TelvoFilterInfo info;
    // Without the fill, a zero field the call skipped could pass by chance.
    std::memset(&info, 0xEE, sizeof info);
    info.size = sizeof info;
    static_assert(sizeof(TelvoFilterInfo) == 56);
    hostApi().getFilterInfo(&info);
    EXPECT_EQ(info.size, 56u);
    EXPECT_EQ(info.lowestVersion, 900u);
    EXPECT_EQ(info.highestVersion, 1700u);
    EXPECT_EQ(info.fixedValue12, 1u);
    EXPECT_EQ(info.fixedValue22, 47u);
    for (std::uint8_t b : info.zero16) {
        EXPECT_EQ(b, 0);
    }
    for (std::uint8_t b : info.zero24) {
        EXPECT_EQ(b, 0);
    }
}

TEST(GetFilterInfo, LeavesAnUnusableBlockUntouched) {
    // A size of 3 does not even cover the size word itself.
    auto small = filled(3);
    hostApi().getFilterInfo(small.data());
    EXPECT_EQ(small, filled(3));
    // These calls return nothing to compare; they pass by not faulting.
    hostApi().getFilterInfo(nullptr);
    hostApi().getFilterInfo(unreadableAddress());
}

}  // namespace
}  // namespace telvo::test
