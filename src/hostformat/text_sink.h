// Collects export text in a fixed buffer and moves it in chunks to the host's sink: a growing
// global memory block, or an open file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "hostformat/global_block.h"
#include "platform/platform.h"

namespace telvo::hostformat {

class TextSink {
  public:
    static constexpr std::size_t bufferSize = 8000;
    static constexpr std::size_t flushThreshold = 6000;

    // Memory mode when `file` is the memory-output handle (all bits set). Memory mode raises
    // outputUnusable when `outBlockPtr` is null or not writable for a handle, and
    // outOfGlobalMemory when the first 1-byte block cannot be allocated. File mode cuts the file
    // at its current position and raises outputUnusable when that fails.
    TextSink(platform::FileHandle file, void* outBlockPtr);

    // Appends one piece of text whole. A piece that does not fit behind the pending text is
    // preceded by a flush, and one larger than the buffer goes to the sink directly.
    void append(std::string_view piece) {
        // One byte of the buffer stays free, as for a terminating 0 behind the pending text.
        if (piece.size() < bufferSize - pending_) {
            copyText(buffer_.data() + pending_, piece);
            pending_ += piece.size();
        } else {
            appendAfterFlush(piece);
        }
    }
    // The pieces of `text` that end at `pieceEnds`, each appended in turn as by append().
    void append(std::string_view text, std::span<const std::uint32_t> pieceEnds);
    // Flushes when the pending text has reached the threshold.
    void flushIfFull();
    // Moves the pending text to the sink. Raises outOfGlobalMemory when the memory block cannot
    // grow or be locked, outputUnusable when a file write fails or falls short.
    void flush();

    // The bytes moved to the sink so far.
    std::size_t written() const { return written_; }
    bool memoryMode() const { return memoryMode_; }

    // Memory mode, after the last flush: trims the block to the text and its 0 byte and hands
    // it over; the sink owns no block afterwards.
    [[nodiscard]] platform::GlobalHandle releaseBlock();

  private:
    // An empty view may have no address at all.
    static void copyText(char* to, std::string_view text) noexcept {
        if (!text.empty()) {
            std::memcpy(to, text.data(), text.size());
        }
    }
    void appendAfterFlush(std::string_view piece);
    void moveToSink(std::string_view text);

    bool memoryMode_;
    platform::FileHandle file_;
    OwnedBlock block_;
    // Bytes the memory block holds; grows geometrically, trimmed on release.
    std::size_t blockCapacity_ = 0;
    std::size_t written_ = 0;
    std::size_t pending_ = 0;
    std::array<char, bufferSize> buffer_;
};

}  // namespace telvo::hostformat
