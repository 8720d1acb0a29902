// The host memory API of the portable module, as a host that holds on to a freed handle by
// mistake meets it. The Windows build uses the system's global memory, which may give a freed
// handle out again, so these cases are the portable module's alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "host_block_builder.h"
#include "host_module.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace telvo::test {
namespace {

#ifdef _WIN32
#define SKIP_ON_SYSTEM_GLOBAL_MEMORY() \
    GTEST_SKIP() << "the system's global memory may give a freed handle out again"
#else
#define SKIP_ON_SYSTEM_GLOBAL_MEMORY() static_cast<void>(0)
#endif

// Blocks of the freed one's size, made right after it, each of which could take its place.
TEST(HostMemory, AStaleHandleIsRefusedEverywhereAndLeavesTheNextBlocksAlone) {
    SKIP_ON_SYSTEM_GLOBAL_MEMORY();
    const HostApi& api = hostApi();
    const Bytes document = HostBlockBuilder().record(makeRecord(u"Body")).build();
    void* const stale = makeHostBlock(document);
    ASSERT_EQ(api.globalFree(stale), nullptr);
    std::vector<void*> live;
    for (int i = 0; i < 4; ++i) {
        live.push_back(makeHostBlock(document));
        ASSERT_NE(live.back(), stale);
        // Locked twice, so that an unlock that reached it would leave it locked once.
        ASSERT_NE(api.globalLock(live.back()), nullptr);
        ASSERT_NE(api.globalLock(live.back()), nullptr);
    }

    void* const untouched = reinterpret_cast<void*>(std::intptr_t{0x5A5A});
    void* out = untouched;
    std::uint32_t length = 0xDEADBEEF;
    EXPECT_EQ(api.exportStyles(stale, TELVO_MEMORY_OUTPUT, &out, nullptr, &length),
              TELVO_ERR_BAD_INPUT);
    EXPECT_EQ(out, untouched);
    EXPECT_EQ(length, 0xDEADBEEF);
    TempFile file;
    file.write("kept");
    EXPECT_EQ(api.exportStyles(stale, file.handle(), nullptr, nullptr, &length),
              TELVO_ERR_BAD_INPUT);
    EXPECT_EQ(file.contents(), "kept");

    EXPECT_EQ(api.globalLock(stale), nullptr);
    EXPECT_FALSE(api.globalUnlock(stale));
    EXPECT_EQ(api.globalSize(stale), 0u);
    EXPECT_EQ(api.globalReAlloc(stale, 2 * document.size(), GMEM_MOVEABLE), nullptr);
    EXPECT_EQ(api.globalFree(stale), stale);

    for (void* block : live) {
        EXPECT_TRUE(api.globalUnlock(block)) << "a stale unlock reached a live block";
        EXPECT_FALSE(api.globalUnlock(block));
        EXPECT_EQ(api.globalSize(block), document.size());
        EXPECT_EQ(blockBytes(block), document);
        EXPECT_EQ(api.globalFree(block), nullptr);
    }
}

// A host that frees and allocates one block after another, with a few blocks kept all along.
TEST(HostMemory, AFreedHandleIsNotGivenOutAgainSoon) {
    SKIP_ON_SYSTEM_GLOBAL_MEMORY();
    const HostApi& api = hostApi();
    std::vector<void*> kept;
    for (int i = 0; i < 3; ++i) {
        kept.push_back(api.globalAlloc(GMEM_MOVEABLE, 16));
    }
    std::set<void*> seen(kept.begin(), kept.end());
    for (int i = 0; i < 20000; ++i) {
        void* block = api.globalAlloc(GMEM_MOVEABLE, static_cast<std::size_t>(i % 3) * 40000);
        ASSERT_NE(block, nullptr);
        ASSERT_TRUE(seen.insert(block).second) << "handle given out again after " << i;
        ASSERT_EQ(api.globalFree(block), nullptr);
    }
    for (void* block : kept) {
        EXPECT_EQ(api.globalFree(block), nullptr);
    }
}

}  // namespace
}  // namespace telvo::test
