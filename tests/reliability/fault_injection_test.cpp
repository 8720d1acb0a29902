// Every heap allocation and every global memory call of a conversion is made to fail in turn,
// n = 1, 2, ... until the conversion gets through. At every n the call must give the code of
// the failure, leave the host's out-pointers and host block as they were, and free everything.
#include "platform/fault_injection.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "base/kept_memory.h"
#include "fault_switches.h"
#include "sample_inputs.h"

#ifdef _WIN32
#include <windows.h>
#else
#include "platform/portable/global_memory.h"
#endif

namespace telvo::test {
namespace {

enum class Fault { heap, globalMemory };

struct Injected {
    std::uint64_t heap = 0;
    std::uint64_t globalMemory = 0;
};
Injected injected;

// What one run with an armed failure saw.
struct Attempt {
    std::uint64_t n = 0;
    TelvoFilterError code = TELVO_OK;
    // Whether the failure was reached; a run that did not reach it completes the sweep.
    bool reached = false;
    // The code the failure must give: a failed allocation inside a global memory call is that
    // call failing; anywhere else it is heap exhaustion.
    TelvoFilterError heapCode = TELVO_ERR_GENERAL;
};

// Runs `call` with the n-th failure for n = 1, 2, ...; after each run, with nothing armed any
// more, `check` verifies it (and frees what a successful run handed over). Returns the number
// of runs in which a failure was injected.
template <typename Call, typename Check>
std::uint64_t sweep(Fault fault, Call call, Check check) {
    std::uint64_t globalCalls = 0;
    if (fault == Fault::globalMemory) {
        const std::uint64_t before = globalMemoryCalls();
        const TelvoFilterError code = call();
        globalCalls = globalMemoryCalls() - before;
        check(Attempt{0, code});
    }
    for (std::uint64_t n = 1;; ++n) {
        SCOPED_TRACE("failing call " + std::to_string(n));
        // Memory kept for the next call is not leaked, and each run allocates its own.
        base::keptMemory().release();
        const std::int64_t heapBefore = liveHeapAllocations();
        const std::int64_t blocksBefore = liveGlobalBlocks();
        Attempt run{n};
        if (fault == Fault::heap) {
            failHeapAllocationAt(n);
            run.code = call();
            run.reached = heapFailureThrown();
            run.heapCode = heapFailureInsideGlobalMemoryCall() ? TELVO_ERR_OUT_OF_GLOBAL_MEMORY
                                                               : TELVO_ERR_GENERAL;
            failHeapAllocationAt(0);
        } else {
            platform::failGlobalMemoryCallAt(n);
            run.code = call();
            run.reached = n <= globalCalls;
            platform::failGlobalMemoryCallAt(0);
        }
        check(run);
        base::keptMemory().release();
        EXPECT_EQ(liveHeapAllocations(), heapBefore) << "heap allocations leaked";
        EXPECT_EQ(liveGlobalBlocks(), blocksBefore) << "global memory blocks leaked";
        if (!run.reached) {
            EXPECT_EQ(run.code, TELVO_OK);
            std::printf("%s: %llu failing runs\n",
                        ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                        static_cast<unsigned long long>(n - 1));
            return n - 1;
        }
        ++(fault == Fault::heap ? injected.heap : injected.globalMemory);
        if (::testing::Test::HasFailure()) {
            return n;
        }
    }
}

// True while anyone holds a lock on the block.
bool isLocked(platform::GlobalHandle block) {
#ifdef _WIN32
    return (GlobalFlags(block) & GMEM_LOCKCOUNT) != 0;
#else
    platform::globalLock(block);
    return platform::portable::unlockBlock(block);
#endif
}

Bytes textBytes(const void* text, std::size_t size) {
    const auto* bytes = static_cast<const std::byte*>(text);
    return Bytes(bytes, bytes + size);
}

class FaultInjection : public ::testing::TestWithParam<Fault> {
  protected:
    static void TearDownTestSuite() {
        std::printf("faults injected: %llu heap allocations, %llu global memory calls\n",
                    static_cast<unsigned long long>(injected.heap),
                    static_cast<unsigned long long>(injected.globalMemory));
    }
};

// A run whose failure was absorbed must give the very same result block as a clean run.
void sweepImport(Fault fault, const void* text, std::size_t size) {
    const Bytes expected = importedBytes(text);
    ASSERT_FALSE(expected.empty());
    const Bytes textBefore = textBytes(text, size);
    void* result = untouchedHandle;
    const std::uint64_t failures = sweep(
        fault,
        [&] {
            result = untouchedHandle;
            return runJob<ImportJob>(text, &result);
        },
        [&](const Attempt& run) {
            if (run.code == TELVO_OK) {
                EXPECT_EQ(bytesOf(result), expected);
                platform::globalFree(result);
                return;
            }
            EXPECT_EQ(run.code,
                      fault == Fault::heap ? run.heapCode : TELVO_ERR_OUT_OF_GLOBAL_MEMORY);
            EXPECT_EQ(result, untouchedHandle);
        });
    EXPECT_EQ(textBytes(text, size), textBefore);
    EXPECT_GT(failures, 0u);
}

TEST_P(FaultInjection, ImportOf8BitText) {
    const std::string sheet = sampleSheet(3);
    sweepImport(GetParam(), sheet.c_str(), sheet.size() + 1);
}

TEST_P(FaultInjection, ImportOfUtf16TextInBothByteOrders) {
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "swapped" : "little-endian");
        const std::u16string text = utf16Sheet(sampleSheet(4), swapped);
        sweepImport(GetParam(), text.data(), text.size() * 2);
    }
}

TEST_P(FaultInjection, ImportWhoseRecordsGrowTheResultBlock) {
    // More than the result block's first 64000 bytes, so that it grows while records are
    // written into it.
    std::string sheet;
    for (int i = 0; i < 260; ++i) {
        sheet +=
            ".s" + std::to_string(i) + " { color: red; margin: " + std::to_string(i % 7) + "pt }\n";
    }
    sweepImport(GetParam(), sheet.c_str(), sheet.size() + 1);
}

// A host document whose text takes several flushes of the sink.
Bytes largeDocument() {
    std::string sheet;
    for (std::size_t i = 0; i < 4; ++i) {
        sheet += sampleSheet(i);
    }
    for (int i = 0; i < 40; ++i) {
        sheet += ".long" + std::to_string(i) +
                 " { font: italic bold 13pt 'Courier New'; color: #123456; margin: 1pt 2pt 3pt "
                 "4pt; border: 2px double blue; text-align: right; line-height: 14pt }\n";
    }
    return hostDocumentFrom(importedBytes(sheet.c_str()));
}

TEST_P(FaultInjection, ExportToMemory) {
    const Fault fault = GetParam();
    const Bytes document = largeDocument();
    const platform::GlobalHandle host = globalBlockOf(document);
    const std::string expected = exportToMemory(host).text;
    EXPECT_GT(expected.size(), 10000u);

    void* out = untouchedHandle;
    std::uint32_t length = untouchedLength;
    const std::uint64_t failures = sweep(
        fault,
        [&] {
            out = untouchedHandle;
            length = untouchedLength;
            return runJob<ExportJob>(host, memoryOutput, &out, nullptr, &length);
        },
        [&](const Attempt& run) {
            EXPECT_FALSE(isLocked(host));
            if (run.code == TELVO_OK) {
                const Bytes text = bytesOf(out);
                EXPECT_EQ(text.size(), expected.size() + 1);
                EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.data()), length),
                          expected);
                platform::globalFree(out);
                return;
            }
            // The first global memory call locks the host block: a failure of the input.
            EXPECT_EQ(run.code, fault == Fault::heap ? run.heapCode
                                : run.n == 1         ? TELVO_ERR_BAD_INPUT
                                                     : TELVO_ERR_OUT_OF_GLOBAL_MEMORY);
            EXPECT_EQ(out, untouchedHandle);
            EXPECT_EQ(length, untouchedLength);
        });
    EXPECT_GT(failures, 0u);
    EXPECT_EQ(bytesOf(host), document);
    platform::globalFree(host);
}

TEST_P(FaultInjection, ExportToAFileKeepsWhatWasWritten) {
    const Fault fault = GetParam();
    const Bytes document = largeDocument();
    const platform::GlobalHandle host = globalBlockOf(document);
    const std::string expected = exportToMemory(host).text;

    std::uint32_t length = untouchedLength;
    // Made before any failure is armed: its name is allocated.
    ScratchFile file;
    const std::uint64_t failures = sweep(
        fault,
        [&] {
            length = untouchedLength;
            if (file.get() == nullptr) {
                ADD_FAILURE() << "cannot make " << file.path();
                return TelvoFilterError{TELVO_ERR_GENERAL};
            }
            return runJob<ExportJob>(host, fileHandleOf(file.get()), nullptr, nullptr, &length);
        },
        [&](const Attempt& run) {
            const std::string written = file.contents();
            file.empty();
            EXPECT_FALSE(isLocked(host));
            if (run.code == TELVO_OK) {
                EXPECT_EQ(length, expected.size());
                EXPECT_EQ(written, expected);
                return;
            }
            // File mode makes one global memory call, the lock of the host block.
            EXPECT_EQ(run.code, fault == Fault::heap ? run.heapCode : TELVO_ERR_BAD_INPUT);
            EXPECT_EQ(length, untouchedLength);
            EXPECT_EQ(expected.compare(0, written.size(), written), 0)
                << "the file does not hold a beginning of the text";
        });
    EXPECT_GT(failures, 0u);
    EXPECT_EQ(bytesOf(host), document);
    platform::globalFree(host);
}

INSTANTIATE_TEST_SUITE_P(, FaultInjection, ::testing::Values(Fault::heap, Fault::globalMemory),
                         [](const ::testing::TestParamInfo<Fault>& param) {
                             return param.param == Fault::heap ? "Heap" : "GlobalMemory";
                         });

// Memory kept between calls is bounded, handed out again before the heap is asked, and all given
// back on release.
TEST(KeptMemory, KeepsBlocksUpToItsBoundAndGivesThemBackOnRelease) {
    constexpr std::size_t size = base::KeptMemory::largestBlock;
    constexpr std::int64_t bound = base::KeptMemory::largestTotal / size;
    base::KeptMemory store;
    const std::int64_t before = liveHeapAllocations();
    std::array<void*, bound + 8> blocks{};
    for (void*& block : blocks) {
        block = store.allocate(size);
    }
    for (void* block : blocks) {
        store.deallocate(block, size);
    }
    EXPECT_EQ(liveHeapAllocations() - before, bound);
    void* const again = store.allocate(size);
    EXPECT_EQ(liveHeapAllocations() - before, bound);
    store.deallocate(again, size);
    // A size that is not a power of two is not kept.
    store.deallocate(store.allocate(size + 1), size + 1);
    EXPECT_EQ(liveHeapAllocations() - before, bound);
    store.release();
    EXPECT_EQ(liveHeapAllocations(), before);
}

// Blocks that stayed kept while other blocks were asked for make room for the blocks of the
// latest call; the blocks one call gives back do not push each other out.
TEST(KeptMemory, MakesRoomForTheBlocksOfTheLatestCall) {
    constexpr std::size_t large = base::KeptMemory::largestBlock;
    constexpr std::size_t small = base::KeptMemory::smallestBlock;
    constexpr std::size_t bound = base::KeptMemory::largestTotal / large;
    base::KeptMemory store;
    const auto call = [&store](std::size_t size, std::size_t count) {
        std::vector<void*> blocks(count);
        for (void*& block : blocks) {
            block = store.allocate(size);
        }
        for (void* block : blocks) {
            store.deallocate(block, size);
        }
    };
    call(large, bound);
    EXPECT_EQ(store.size(), bound * large);
    // A call of small blocks alone: the large ones were not asked for, and go.
    const std::int64_t before = liveHeapAllocations();
    const std::size_t smallCount = base::KeptMemory::largestTotal / small;
    call(small, smallCount);
    EXPECT_EQ(store.size(), smallCount * small);
    EXPECT_EQ(liveHeapAllocations() - before, static_cast<std::int64_t>(smallCount - bound));
    // The next such call takes all of them from the store.
    call(small, smallCount);
    EXPECT_EQ(liveHeapAllocations() - before, static_cast<std::int64_t>(smallCount - bound));
    // More than the bound in one call: the blocks given back first stay.
    call(small, smallCount + 4);
    EXPECT_EQ(store.size(), smallCount * small);
    store.release();
}

}  // namespace
}  // namespace telvo::test
