/*
 * Feeds TextSink in memory mode, where the text collects in a global memory block, and compares
 * that block with the expected text. Pieces stay pending until flushIfFull finds enough of them or
 * flush is called; releaseBlock then hands the block to textOf. The finished text ends in one zero
 * byte.
 */
#include "hostformat/text_sink.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/filter_error.h"
#include "platform/fault_injection.h"
#include "platform/platform.h"

namespace telvo::hostformat {
namespace {

void* const memoryOutput = reinterpret_cast<void*>(std::intptr_t{-1});

// Takes over the block and frees it, so a handle can be passed just once. The string is built with
// an explicit size, which keeps the closing zero byte in the comparison.
std::string textOf(platform::GlobalHandle block) {
    const std::size_t size = platform::globalSize(block);
    const auto* data = static_cast<const char*>(platform::globalLock(block));
    std::string text(data, size);
    platform::globalUnlock(block);
    platform::globalFree(block);
    return text;
}

// Writes rules as the export writer does: pieces, then a flush check after each rule.
std::string writeRules(const std::vector<std::string>& rules, std::size_t* flushesSeen) {
    void* out = nullptr;
    TextSink sink(memoryOutput, &out);
    std::size_t lastWritten = 0;
    *flushesSeen = 0;
    for (const std::string& rule : rules) {
        sink.append(rule);
        sink.append("\r\n}\r\n");
        sink.flushIfFull();
        // A flush shows only as a change in written(). The final flush below comes after the loop
        // and is not counted.
        if (sink.written() != lastWritten) {
            ++*flushesSeen;
            lastWritten = sink.written();
        }
    }
    sink.flush();
    EXPECT_TRUE(sink.memoryMode());
    return textOf(sink.releaseBlock());
}

TEST(TextSink, NoTextLeavesOneZeroByte) {
    std::size_t flushes = 0;
    EXPECT_EQ(writeRules({}, &flushes), std::string(1, '\0'));
}

TEST(TextSink, FlushesOnceThePendingTextReaches6000Bytes) {
    // 495 characters and the 5 bytes of "\r\n}\r\n" make 500, so the 12th rule brings the pending
    // text to exactly 6000: reaching the limit is enough.
    const std::vector<std::string> rules(20, std::string(495, 'x'));  // 500 bytes a rule
    std::size_t flushes = 0;
    const std::string text = writeRules(rules, &flushes);
    EXPECT_EQ(flushes, 1u);  // after the 12th rule; the last 8 go in the final flush
    std::string expected;
    for (const std::string& rule : rules) {
        expected += rule + "\r\n}\r\n";
    }
    EXPECT_EQ(text, expected + '\0');
}

TEST(TextSink, PiecesLongerThanTheBufferAreWrittenWhole) {
    // The 8 bytes of the first rule are still pending when the long piece arrives, so this also
    // checks that they go out ahead of it.
    const std::vector<std::string> rules = {"p {", std::string(7990, 'a'), std::string(20000, 'b'),
                                            "q {"};
    std::size_t flushes = 0;
    const std::string text = writeRules(rules, &flushes);
    std::string expected;
    for (const std::string& rule : rules) {
        expected += rule + "\r\n}\r\n";
    }
    EXPECT_EQ(text, expected + '\0');
}

TEST(TextSink, MemoryModeRefusesAMissingOutPointer) {
    try {
        TextSink sink(memoryOutput, nullptr);
        FAIL() << "no failure raised";
    } catch (FilterError code) {
        EXPECT_EQ(code, FilterError::outputUnusable);
    }
}

TEST(TextSink, AFailingGrowthRaisesOutOfGlobalMemory) {
    void* out = nullptr;
    TextSink sink(memoryOutput, &out);
    sink.append("p {");
    // Armed after the construction and the append, so the call that fails is the first one flush
    // makes.
    platform::failGlobalMemoryCallAt(1);
    try {
        sink.flush();
        ADD_FAILURE() << "no failure raised";
    } catch (FilterError code) {
        EXPECT_EQ(code, FilterError::outOfGlobalMemory);
    }
    platform::failGlobalMemoryCallAt(0);
}

}  // namespace
}  // namespace telvo::hostformat
