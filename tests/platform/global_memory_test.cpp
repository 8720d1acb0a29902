#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/fault_injection.h"
#include "platform/platform.h"
#include "support/guarded_pages.h"

namespace telvo::platform {
namespace {

TEST(GlobalMemory, BlocksAreZeroedMovableAndKeepTheirContentsWhenGrown) {
    GlobalHandle block = globalAlloc(gmemMoveableZeroInit, 3);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(globalSize(block), 3u);
    auto* data = static_cast<unsigned char*>(globalLock(block));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data[0] | data[1] | data[2], 0);
    std::memcpy(data, "abc", 3);
    globalUnlock(block);

    block = globalReAlloc(block, 100000, gmemMoveableZeroInit);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(globalSize(block), 100000u);
    data = static_cast<unsigned char*>(globalLock(block));
    EXPECT_EQ(std::memcmp(data, "abc", 3), 0);
    for (std::size_t i = 3; i < 100000; ++i) {
        ASSERT_EQ(data[i], 0) << i;
    }
    globalUnlock(block);
    globalFree(block);
}

// Sizes on both sides of the point where the emulation maps large blocks, of the point where its
// mappings are whole huge pages, and across pages: each step keeps the bytes both sizes hold, and
// the bytes a step adds read zero even where a shrink left old contents behind.
TEST(GlobalMemory, GrowingAndShrinkingKeepsContentsAndZeroesWhatIsAdded) {
    constexpr std::size_t sizes[] = {
        100,           70000,   5000,          1 << 20, 300001,  300000, 299990,
        2 << 20,       32768,   32767,         4096,    1,       200000, 3 << 19,
        (2 << 20) + 1, 7 << 20, (9 << 20) + 3, 3 << 20, 1 << 20, 5 << 20};
    GlobalHandle block = globalAlloc(gmemMoveableZeroInit, 1);
    ASSERT_NE(block, nullptr);
    std::size_t size = 1;
    for (const std::size_t next : sizes) {
        auto* data = static_cast<unsigned char*>(globalLock(block));
        ASSERT_NE(data, nullptr);
        for (std::size_t i = 0; i < size; ++i) {
            data[i] = static_cast<unsigned char>(i % 251 + 1);
        }
        globalUnlock(block);
        block = globalReAlloc(block, next, gmemMoveableZeroInit);
        ASSERT_NE(block, nullptr) << next;
        ASSERT_EQ(globalSize(block), next);
        data = static_cast<unsigned char*>(globalLock(block));
        ASSERT_NE(data, nullptr);
        for (std::size_t i = 0; i < next; ++i) {
            const unsigned char expected = i < size ? static_cast<unsigned char>(i % 251 + 1) : 0;
            ASSERT_EQ(data[i], expected) << size << " -> " << next << " at " << i;
        }
        globalUnlock(block);
        size = next;
    }
    globalFree(block);
}

// A large block may be made of the pages of one freed before it, which still hold its bytes: they
// read zero all the same, and so do the bytes each growth adds, within those pages and past them.
TEST(GlobalMemory, ABlockMadeAfterALargeOneIsFreedStartsAndGrowsZeroed) {
    constexpr unsigned char mark = 0xA5;
    auto resizeAndCheck = [&](GlobalHandle block, std::size_t kept, std::size_t next) {
        block = block == nullptr ? globalAlloc(gmemMoveableZeroInit, next)
                                 : globalReAlloc(block, next, gmemMoveableZeroInit);
        EXPECT_NE(block, nullptr);
        auto* data = static_cast<unsigned char*>(globalLock(block));
        EXPECT_NE(data, nullptr);
        if (data != nullptr) {
            for (std::size_t i = 0; i < next; ++i) {
                if (data[i] != (i < kept ? mark : 0)) {
                    ADD_FAILURE() << kept << " -> " << next << " at " << i;
                    break;
                }
            }
            std::memset(data, mark, next);
        }
        globalUnlock(block);
        return block;
    };
    globalFree(resizeAndCheck(nullptr, 0, 4 << 20));
    GlobalHandle block = resizeAndCheck(nullptr, 0, 40000);
    block = resizeAndCheck(block, 40000, 3 << 20);
    block = resizeAndCheck(block, 50000, 50000);
    block = resizeAndCheck(block, 50000, 5 << 20);
    globalFree(block);
}

// What is kept of a freed block for the next one stays small, whatever the block's size.
TEST(GlobalMemory, KeepsLittleOfALargeFreedBlock) {
    GlobalHandle block = globalAlloc(gmemMoveable, 24 << 20);
    ASSERT_NE(block, nullptr);
    std::memset(globalLock(block), 1, 24 << 20);
    globalUnlock(block);
    globalFree(block);
    EXPECT_LE(keptGlobalMemory(), std::size_t{2} << 20);
#ifndef _WIN32
    EXPECT_GT(keptGlobalMemory(), 0u);
#endif
    // The next large block takes it.
    block = globalAlloc(gmemMoveable, 64000);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(keptGlobalMemory(), 0u);
    globalFree(block);
}

TEST(GlobalMemory, TheFaultSwitchFailsTheChosenCallOnly) {
    failGlobalMemoryCallAt(2);
    GlobalHandle block = globalAlloc(gmemMoveableZeroInit, 8);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(globalLock(block), nullptr);
    EXPECT_NE(globalLock(block), nullptr);
    globalUnlock(block);
    failGlobalMemoryCallAt(0);
    globalFree(block);
}

TEST(PointerProbes, NeverFaultAndTellUsableFromUnusable) {
    char local[16] = "text";
    EXPECT_TRUE(isReadable(local, sizeof local));
    EXPECT_TRUE(isWritable(local, sizeof local));
    EXPECT_FALSE(isReadable(nullptr, 1));
    EXPECT_FALSE(isWritable(nullptr, 1));
    EXPECT_FALSE(isReadable(reinterpret_cast<void*>(std::uintptr_t{16}), 4));
    static const char constant[] = "constant";
    EXPECT_TRUE(isReadable(constant, sizeof constant));
    EXPECT_EQ(readableStringLength(local), std::optional<std::size_t>{4});
    EXPECT_EQ(readableStringLength(nullptr), std::nullopt);
    const char16_t wide[] = u"wide";
    EXPECT_EQ(wideStringLength(wide), 4u);
    EXPECT_EQ(wideStringLength(nullptr), 0u);
}

// Far more pages than one probe takes, so that runs of probes and their ends are crossed.
TEST(PointerProbes, StopAtTheFirstPageThatCannotBeRead) {
    constexpr std::size_t pages = 2100;
    const test::GuardedPages guarded(pages);
    char* const data = reinterpret_cast<char*>(guarded.data());
    ASSERT_NE(data, nullptr);
    const std::size_t size = pages * test::GuardedPages::pageSize();
    std::memset(data, 'a', size);

    EXPECT_TRUE(isReadable(data, size));
    EXPECT_TRUE(isWritable(data, size));
    EXPECT_FALSE(isReadable(data, size + 1));
    EXPECT_FALSE(isWritable(data + 5, size));
    EXPECT_FALSE(isReadable(guarded.end(), 1));
    EXPECT_EQ(data[size - 1], 'a');

    // No terminator before the guard page; then terminators in the last page, in a page well
    // inside, and in the first.
    EXPECT_EQ(readableStringLength(data), std::nullopt);
    EXPECT_EQ(readableStringLength(data + size - 1), std::nullopt);
    for (const std::size_t at : {size - 1, size / 2 + 3, std::size_t{10}}) {
        data[at] = '\0';
        EXPECT_EQ(readableStringLength(data), std::optional<std::size_t>{at}) << at;
        EXPECT_EQ(readableStringLength(data + 7), std::optional<std::size_t>{at - 7}) << at;
    }

    // Units from an odd address straddle every page end; the last byte before the guard is half
    // a unit.
    std::memset(data, 'a', size);
    EXPECT_EQ(wideStringLength(data), 0u);
    EXPECT_EQ(wideStringLength(data + 1), 0u);
    data[size - 2] = '\0';
    data[size - 1] = '\0';
    EXPECT_EQ(wideStringLength(data), size / 2 - 1);
    data[size / 2 + 1] = '\0';
    data[size / 2 + 2] = '\0';
    EXPECT_EQ(wideStringLength(data + 1), size / 4);
}

TEST(CodePage, RoundTripsTheWindows1252Range) {
    // Every byte but 0 converts to one unit and back to the same byte.
    for (int b = 1; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        char16_t unit = 0;
        ASSERT_EQ(ansiToWide({&byte, 1}, {&unit, 1}), 1u) << b;
        char back = 0;
        ASSERT_EQ(wideToAnsi({&unit, 1}, {&back, 1}), 1u) << b;
        EXPECT_EQ(back, byte) << b;
    }
    const char euro = '\x80';
    char16_t unit = 0;
    ansiToWide({&euro, 1}, {&unit, 1});
    EXPECT_EQ(unit, u'\u20AC');
}

// The fixed default scheme of the emulation, as 0x00BBGGRR by index; the Windows build's tests
// run under Wine, whose fresh prefix reports the same colours and the same density.
TEST(Display, DensityAndSystemColoursAreAvailable) {
    EXPECT_EQ(screenPixelsPerInch(), 96);
    restoreCursor(showWaitCursor());
    struct Case {
        int index;
        std::uint32_t color;
    };
    const Case cases[] = {
        {0, 0xFFFFFF},  {1, 0x956F25},  {2, 0xFA9632},  {3, 0x808080},  {4, 0xFFFFFF},
        {5, 0xFFFFFF},  {6, 0x9E9E9E},  {7, 0x000000},  {8, 0x000000},  {9, 0x000000},
        {10, 0xFFFFFF}, {11, 0xFFFFFF}, {12, 0x808080}, {13, 0xFA9630}, {14, 0xFFFFFF},
        {15, 0xF5F5F5}, {16, 0xA6A6A6}, {17, 0xA6A6A6}, {18, 0x000000}, {20, 0xFFFFFF},
        {21, 0x6A6A6A}, {22, 0xE3E3E3}, {23, 0x000000}, {24, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(systemColor(c.index), c.color) << "index " << c.index;
    }
}

}  // namespace
}  // namespace telvo::platform
