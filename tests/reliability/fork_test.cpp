// A host whose other threads import and export while it forks: the child finds the module's
// locks free and what they guard whole, and converts as the parent does.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "sample_inputs.h"

namespace telvo::test {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool sanitizedHeap = true;
#elif defined(__has_feature)
constexpr bool sanitizedHeap = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
constexpr bool sanitizedHeap = false;
#endif

constexpr int childCount = 40;
constexpr std::size_t workerCount = 6;
// Long past what a child needs: a child still running then hangs.
constexpr auto childBound = std::chrono::seconds(60);

// Waits for the children until the bound; kills those still running. The number that exited
// with 0.
int childrenThatSucceeded(const std::vector<pid_t>& children) {
    const auto deadline = std::chrono::steady_clock::now() + childBound;
    std::vector<pid_t> running = children;
    int succeeded = 0;
    while (!running.empty() && std::chrono::steady_clock::now() < deadline) {
        std::erase_if(running, [&](pid_t child) {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) != child) {
                return false;
            }
            succeeded += WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 1 : 0;
            return true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (const pid_t child : running) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    return succeeded;
}

TEST(Fork, AChildForkedWhileOtherThreadsConvertCanConvert) {
    if (sanitizedHeap) {
        // The sanitizers' allocators keep their own locks across fork: one that another thread
        // held then stays taken in the child, whatever the module does. The other builds run
        // the test.
        GTEST_SKIP() << "the sanitizer's allocator is not safe across fork";
    }
    // A sheet large enough that the result block is a mapping of its own, besides a small one.
    std::string large;
    for (std::size_t i = 0; i < 200; ++i) {
        large += sampleSheet(i);
    }
    const std::string small = sampleSheet(1);
    const Bytes largeResult = importedBytes(large.c_str());
    const Bytes smallResult = importedBytes(small.c_str());
    const Bytes document = hostDocumentFrom(smallResult);
    const platform::GlobalHandle host = globalBlockOf(document);
    const std::string exported = exportToMemory(host).text;
    ASSERT_GT(largeResult.size(), std::size_t{64} << 10);
    ASSERT_FALSE(exported.empty());

    std::atomic<bool> stop{false};
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < workerCount; ++t) {
        workers.emplace_back([&, t] {
            while (!stop) {
                (void)importedBytes(t % 2 == 0 ? large.c_str() : small.c_str());
                (void)exportToMemory(host);
            }
        });
    }
    std::vector<pid_t> children;
    for (int i = 0; i < childCount; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const pid_t child = fork();
        if (child == 0) {
            const bool same = importedBytes(large.c_str()) == largeResult &&
                              importedBytes(small.c_str()) == smallResult &&
                              exportToMemory(host).text == exported;
            _exit(same ? 0 : 1);
        }
        if (child > 0) {
            children.push_back(child);
        }
    }
    stop = true;
    for (std::thread& worker : workers) {
        worker.join();
    }
    platform::globalFree(host);
    EXPECT_EQ(children.size(), std::size_t{childCount});
    EXPECT_EQ(childrenThatSucceeded(children), childCount);
}

}  // namespace
}  // namespace telvo::test
