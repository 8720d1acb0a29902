// Collects export text and moves it to the host's sink: a growing global memory block, or an
// open file.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "hostformat/global_block.h"
#include "platform/platform.h"

namespace telvo::hostformat {

class TextSink {
  public:
    // File mode writes the text in chunks of this size, the last one excepted: the system takes
    // several times as long to write a file a few kilobytes at a time.
    static constexpr std::size_t fileChunk = 256 * 1024;

    // Memory mode when `file` is the memory-output handle (all bits set). Memory mode raises
    // outputUnusable when `outBlockPtr` is null or not writable for a handle, and
    // outOfGlobalMemory when the first 1-byte block cannot be allocated. File mode cuts the file
    // at its current position and raises outputUnusable when that fails.
    TextSink(platform::FileHandle file, void* outBlockPtr);
    TextSink(const TextSink&) = delete;
    TextSink& operator=(const TextSink&) = delete;
    ~TextSink();

    // Announces that about `bytes` bytes of text follow: memory mode grows the block for them
    // at once, file mode takes a buffer no larger than they need. More or less text may follow.
    void reserve(std::size_t bytes);
    // Appends text. Memory mode copies it into the block, which stays locked until the block is
    // released and grows geometrically when full; file mode writes the buffer to the file each
    // time it is full, and a text larger than the buffer from where it stands. Raises as flush(),
    // and generalFailure for text beyond 2^32 - 1 bytes, a length the host cannot be told.
    void append(std::string_view text) {
        if (text.size() <= room_) {
            copyText(at_, text);
            at_ += text.size();
            room_ -= text.size();
        } else {
            appendBeyondRoom(text);
        }
    }
    // Writes the pending text of file mode to the file; memory mode has none. Raises
    // outOfGlobalMemory when the memory block cannot grow or be locked, outputUnusable when a
    // file write fails or falls short.
    void flush();

    // The bytes moved to the sink so far, with those memory mode has in the block.
    std::size_t written() const;
    bool memoryMode() const { return memoryMode_; }

    // Memory mode, after the last flush: trims the block to the text and its 0 byte and hands
    // it over, unlocked; the sink owns no block afterwards.
    [[nodiscard]] platform::GlobalHandle releaseBlock();

  private:
    // An empty view may have no address at all.
    static void copyText(char* to, std::string_view text) noexcept {
        if (!text.empty()) {
            std::memcpy(to, text.data(), text.size());
        }
    }
    void appendBeyondRoom(std::string_view text);
    // Memory mode: a block of at least `bytes` bytes, locked.
    void growBlock(std::size_t bytes);
    void unlockBlock() noexcept;
    void writeToFile(std::string_view text);

    bool memoryMode_;
    platform::FileHandle file_;
    // Memory mode: the block, its size, its address while locked and the text it holds while
    // not. The text fills it from its start; `at_` is where the next byte goes, and `room_`
    // bytes follow before the last byte, which is kept for the 0 byte.
    OwnedBlock block_;
    std::size_t blockSize_ = 0;
    char* blockData_ = nullptr;
    std::size_t blockText_ = 0;
    // File mode: the buffer, from whose start `at_` is the pending text; `room_` bytes follow.
    std::unique_ptr<char[]> buffer_;
    std::size_t bufferSize_ = 0;
    // The bytes written to the file.
    std::size_t fileWritten_ = 0;
    char* at_ = nullptr;
    std::size_t room_ = 0;
};

}  // namespace telvo::hostformat
