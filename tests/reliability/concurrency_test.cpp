// Many threads import and export different inputs at the same time, and export one shared host
// document, and every result must equal the one a single thread got for the same input.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <latch>
#include <thread>
#include <vector>

#include "sample_inputs.h"

namespace telvo::test {
namespace {

constexpr std::size_t threadCount = 8;
constexpr std::size_t iterations = 20;

// One input with the results a single thread got for it. The test fills these before any thread
// starts, and the threads only read them, so they need no lock.
struct Input {
    std::string sheet;
    std::u16string wideSheet;
    Bytes imported;
    Bytes importedFromWide;
    Bytes document;
    std::string exported;
};

// Exports through a scratch file and reads the text back. A failed export gives an empty string,
// which the caller counts as a mismatch, since expected texts are asserted non-empty.
std::string exportToFile(platform::GlobalHandle host) {
    const ScratchFile scratch;
    std::FILE* const file = scratch.get();
    if (file == nullptr) {
        ADD_FAILURE() << "cannot make " << scratch.path();
        return {};
    }
    void* const handle = fileHandleOf(file);
    std::uint32_t length = 0;
    std::string text;
    if (runJob<ExportJob>(host, handle, nullptr, nullptr, &length) == TELVO_OK) {
        std::rewind(file);
        text.resize(length);
        // Cut to the bytes really read, so a file shorter than the reported length compares
        // unequal instead of being padded with zeros.
        text.resize(std::fread(text.data(), 1, length, file));
    }
    return text;
}

TEST(Concurrency, ParallelConversionsGiveTheSequentialResults) {
    // One input for each thread, plus a last one whose document all threads export together.
    std::vector<Input> inputs(threadCount + 1);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        Input& in = inputs[i];
        in.sheet = sampleSheet(i);
        // Odd inputs use the swapped byte order, so both orders are converted at the same time.
        in.wideSheet = utf16Sheet(sampleSheet(100 + i), i % 2 == 1);
        in.imported = importedBytes(in.sheet.c_str());
        in.importedFromWide = importedBytes(in.wideSheet.data());
        in.document = hostDocumentFrom(in.imported);
        const platform::GlobalHandle host = globalBlockOf(in.document);
        in.exported = exportToMemory(host).text;
        platform::globalFree(host);
        ASSERT_FALSE(in.imported.empty());
        ASSERT_FALSE(in.exported.empty());
    }
    // If results were alike, a thread handed another's output would still pass.
    for (std::size_t i = 1; i < inputs.size(); ++i) {
        ASSERT_NE(inputs[i].imported, inputs[0].imported);
        ASSERT_NE(inputs[i].exported, inputs[0].exported);
    }
    const Input& sharedInput = inputs.back();
    const platform::GlobalHandle shared = globalBlockOf(sharedInput.document);

    std::atomic<std::size_t> mismatches{0};
    std::atomic<std::size_t> conversions{0};
    // Holds each thread until all have built their own block, so that the conversions overlap.
    std::latch start(threadCount);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < threadCount; ++t) {
        // `t` is copied because the loop changes it while threads run; what is captured by
        // reference outlives them through the joins below.
        threads.emplace_back([&, t] {
            const Input& in = inputs[t];
            const platform::GlobalHandle own = globalBlockOf(in.document);
            start.arrive_and_wait();
            for (std::size_t i = 0; i < iterations; ++i) {
                const bool same[] = {
                    importedBytes(in.sheet.c_str()) == in.imported,
                    importedBytes(in.wideSheet.data()) == in.importedFromWide,
                    exportToMemory(own).text == in.exported,
                    exportToFile(own) == in.exported,
                    exportToMemory(shared).text == sharedInput.exported,
                };
                for (const bool s : same) {
                    mismatches += s ? 0 : 1;
                    ++conversions;
                }
            }
            platform::globalFree(own);
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Only after the joins, as every thread exports this block until its last iteration.
    platform::globalFree(shared);
    EXPECT_EQ(mismatches.load(), 0u);
    // 8 threads x 20 iterations x 5 comparisons = 800; the 5 must follow the number of entries in
    // `same`.
    EXPECT_EQ(conversions.load(), threadCount * iterations * 5);
    std::printf("%zu threads x %zu iterations: %zu conversions\n", threadCount, iterations,
                conversions.load());
}

}  // namespace
}  // namespace telvo::test
