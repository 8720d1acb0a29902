#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>

#include "platform/platform.h"

namespace telvo::platform {
namespace {

#ifndef _WIN32
// The emulation's write probe writes nothing the memory did not hold: a host's other thread that
// writes the same word at the same time loses none of its writes. (The Win32 probe writes back
// the byte it read.)
TEST(PointerProbes, AWriteProbeKeepsWhatAnotherThreadWritesMeanwhile) {
    constexpr std::uint32_t increments = 1'000'000;
    std::atomic<std::uint32_t> counter{0};
    std::atomic<bool> started{false};
    std::atomic<bool> done{false};
    std::thread writer([&] {
        started = true;
        for (std::uint32_t i = 0; i < increments; ++i) {
            counter.fetch_add(1, std::memory_order_relaxed);
        }
        done = true;
    });
    while (!started) {
    }
    auto* const bytes = reinterpret_cast<unsigned char*>(&counter);
    std::size_t probes = 0;
    bool writable = true;
    while (!done) {
        writable = writable && isWritable(bytes + probes % sizeof counter, 1);
        ++probes;
    }
    writer.join();
    EXPECT_TRUE(writable);
    EXPECT_EQ(counter.load(), increments) << probes << " probes";
}
#endif

}  // namespace
}  // namespace telvo::platform
