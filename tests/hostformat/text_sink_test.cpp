/*
 * Exercises TextSink in its two modes: collecting text in a global memory block, or writing it to
 * a file handle. Text is announced with reserve, added with append and completed with flush; after
 * that, memory mode gives up its block through releaseBlock, while file mode has written its
 * buffered remainder. The same mixed pieces go through both modes, so the result must not depend
 * on how the text is divided or how much was announced.
 */
#include "hostformat/text_sink.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/filter_error.h"
#include "host_module.h"
#include "platform/fault_injection.h"
#include "platform/platform.h"

namespace telvo::hostformat {
namespace {

// A handle value of -1 selects memory mode, which also requires an out pointer.
void* const memoryOutput = reinterpret_cast<void*>(std::intptr_t{-1});

// Takes over the block and frees it. The whole block is read, so the closing zero byte is part of
// the returned string.
std::string textOf(platform::GlobalHandle block) {
    const std::size_t size = platform::globalSize(block);
    const auto* data = static_cast<const char*>(platform::globalLock(block));
    std::string text(data, size);
    platform::globalUnlock(block);
    platform::globalFree(block);
    return text;
}

std::string joined(const std::vector<std::string>& pieces) {
    std::string text;
    for (const std::string& piece : pieces) {
        text += piece;
    }
    return text;
}

// Short pieces, one that crosses a file chunk, one larger than a chunk, then short ones again.
std::vector<std::string> mixedPieces() {
    // Each of the 40 pieces is 495 + 5 = 500 bytes. With the later ones the text comes to 4 *
    // fileChunk + 19025 bytes.
    std::vector<std::string> pieces(40, std::string(495, 'x') + "\r\n}\r\n");
    pieces.push_back(std::string(TextSink::fileChunk - 1000, 'a'));
    pieces.push_back(std::string(3 * TextSink::fileChunk + 17, 'b'));
    pieces.push_back("p {");
    pieces.push_back("");
    pieces.push_back("\r\n}\r\n");
    return pieces;
}

TEST(TextSink, NoTextLeavesOneZeroByte) {
    // With 1000 bytes announced and none appended, the block must still shrink to the single zero
    // byte.
    for (const std::size_t reserved : {std::size_t{0}, std::size_t{1000}}) {
        void* out = nullptr;
        TextSink sink(memoryOutput, &out);
        sink.reserve(reserved);
        sink.flush();
        EXPECT_EQ(sink.written(), 0u);
        EXPECT_EQ(textOf(sink.releaseBlock()), std::string(1, '\0'));
    }
}

TEST(TextSink, TheMemoryBlockHoldsTheTextAndAZeroByteHoweverMuchWasAnnounced) {
    const std::vector<std::string> pieces = mixedPieces();
    const std::string text = joined(pieces);
    // Nothing, too little, the exact size and too much: the announcement is a hint and must not
    // show in the block. The written count leaves out the zero byte.
    for (const std::size_t reserved :
         {std::size_t{0}, std::size_t{100}, text.size(), text.size() + 5000}) {
        SCOPED_TRACE(reserved);
        void* out = nullptr;
        TextSink sink(memoryOutput, &out);
        sink.reserve(reserved);
        for (const std::string& piece : pieces) {
            sink.append(piece);
        }
        sink.flush();
        EXPECT_EQ(sink.written(), text.size());
        EXPECT_EQ(textOf(sink.releaseBlock()), text + '\0');
    }
}

TEST(TextSink, AFileGetsTheTextInWholeChunks) {
    const std::vector<std::string> pieces = mixedPieces();
    const std::string text = joined(pieces);
    for (const std::size_t reserved : {std::size_t{0}, std::size_t{100}, text.size()}) {
        SCOPED_TRACE(reserved);
        test::TempFile file;
        // Leaves the file position after these five bytes; the sink has to begin there and count
        // just its own text.
        file.write("kept ");
        TextSink sink(file.handle(), nullptr);
        sink.reserve(reserved);
        sink.append(pieces[0]);
        // Nothing reaches the file before a chunk is full.
        EXPECT_EQ(sink.written(), 0u);
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            sink.append(pieces[i]);
        }
        EXPECT_GT(sink.written(), 0u);
        // The remainder that does not fill a chunk is still held back here, and flush must write
        // it out.
        EXPECT_LT(sink.written(), text.size());
        sink.flush();
        EXPECT_EQ(sink.written(), text.size());
        EXPECT_EQ(file.contents(), "kept " + text);
    }
}

TEST(TextSink, AFileIsCutWhereTheTextStarts) {
    test::TempFile file;
    file.write("old text that is longer");
    // Position 4 keeps "old " and puts "new" after it; everything beyond the new text has to go.
    file.seek(4);
    TextSink sink(file.handle(), nullptr);
    sink.append("new");
    sink.flush();
    EXPECT_EQ(file.contents(), "old new");
}

TEST(TextSink, MemoryModeRefusesAMissingOutPointer) {
    try {
        // The constructor itself must raise the error, since nothing is appended or flushed.
        TextSink sink(memoryOutput, nullptr);
        FAIL() << "no failure raised";
    } catch (FilterError code) {
        EXPECT_EQ(code, FilterError::outputUnusable);
    }
}

TEST(TextSink, AFailingGrowthOrLockRaisesOutOfGlobalMemory) {
    // The growth of the block, then its lock.
    for (const unsigned call : {1u, 2u}) {
        SCOPED_TRACE(call);
        void* out = nullptr;
        TextSink sink(memoryOutput, &out);
        // Armed after construction, so the calls counted are those made by the append, which has
        // to create the block because nothing was reserved.
        platform::failGlobalMemoryCallAt(call);
        try {
            sink.append("p {");
            // Unlike FAIL, this does not return from the test, so the injected failure is still
            // switched off below.
            ADD_FAILURE() << "no failure raised";
        } catch (FilterError code) {
            EXPECT_EQ(code, FilterError::outOfGlobalMemory);
        }
        platform::failGlobalMemoryCallAt(0);
    }
}

}  // namespace
}  // namespace telvo::hostformat
