/*
 * Checks how runJob turns failures into result codes. One test lets each global memory call of an
 * export fail in turn and demands that the caller's handle and length stay as they were; the other
 * runs a small job that throws and looks at the code that comes back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "filter/call_frame.h"
#include "filter/export_job.h"
#include "host_block_builder.h"
#include "platform/fault_injection.h"
#include "platform/platform.h"

namespace telvo {
namespace {

// A marker value that is compared but never dereferenced: finding it again proves that the job did
// not write the handle.
void* const untouchedHandle = reinterpret_cast<void*>(std::intptr_t{0x5A5A});
void* const memoryOutput = reinterpret_cast<void*>(std::intptr_t{-1});

platform::GlobalHandle hostBlockOf(const test::Bytes& bytes) {
    platform::GlobalHandle block =
        platform::globalAlloc(platform::gmemMoveableZeroInit, bytes.size());
    std::memcpy(platform::globalLock(block), bytes.data(), bytes.size());
    platform::globalUnlock(block);
    return block;
}

TEST(ExportJob, EveryGlobalMemoryFailureGivesItsCodeAndHandsNothingOver) {
    const platform::GlobalHandle host =
        hostBlockOf(test::HostBlockBuilder().record(test::makeRecord(u"Body")).build());
    // Each round fails a later call, until n lies beyond the last one the export makes and the job
    // succeeds. The handle it then gives out belongs to the test, which frees it.
    for (std::uint64_t n = 1;; ++n) {
        SCOPED_TRACE(n);
        void* out = untouchedHandle;
        std::uint32_t length = 7;
        platform::failGlobalMemoryCallAt(n);
        const TelvoFilterError code = runJob<ExportJob>(host, memoryOutput, &out, nullptr, &length);
        platform::failGlobalMemoryCallAt(0);
        if (code == TELVO_OK) {
            platform::globalFree(out);
            break;
        }
        // Locking the host block is a failure of the input; every other call is the output's.
        EXPECT_EQ(code, n == 1 ? TELVO_ERR_BAD_INPUT : TELVO_ERR_OUT_OF_GLOBAL_MEMORY);
        EXPECT_EQ(out, untouchedHandle);
        EXPECT_EQ(length, 7u);
        // Ends the test if the export keeps failing, since the loop has no other bound.
        ASSERT_LT(n, 100u);
    }
    platform::globalFree(host);
}

TEST(CallFrame, OtherExceptionsBecomeTheGeneralFailure) {
    struct Throwing {
        explicit Throwing(int what) : what_(what) {}
        void run() const {
            if (what_ == 0) {
                throw std::bad_alloc();
            }
            raise(FilterError::badStyleName);
        }
        int what_;
    };
    // The 0 makes the job throw std::bad_alloc, which carries no filter code; the 1 raises a
    // FilterError, whose own code must come through.
    EXPECT_EQ(runJob<Throwing>(0), TELVO_ERR_GENERAL);
    EXPECT_EQ(runJob<Throwing>(1), TELVO_ERR_BAD_STYLE_NAME);
}

}  // namespace
}  // namespace telvo
