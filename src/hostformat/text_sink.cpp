#include "hostformat/text_sink.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "base/filter_error.h"

namespace telvo::hostformat {
namespace {

const platform::FileHandle memoryOutput =
    reinterpret_cast<platform::FileHandle>(static_cast<std::intptr_t>(-1));

}  // namespace

TextSink::TextSink(platform::FileHandle file, void* outBlockPtr)
    : memoryMode_(file == memoryOutput), file_(file) {
    if (memoryMode_) {
        if (outBlockPtr == nullptr || !platform::isWritable(outBlockPtr, sizeof(void*))) {
            raise(FilterError::outputUnusable);
        }
        block_.resize(1);
        blockCapacity_ = 1;
    } else if (!platform::setEndOfFile(file_)) {
        raise(FilterError::outputUnusable);
    }
}

void TextSink::append(std::string_view text, std::span<const std::uint32_t> pieceEnds) {
    // When the whole text fits, so does every piece behind the ones before it.
    if (text.size() < bufferSize - pending_) {
        copyText(buffer_.data() + pending_, text);
        pending_ += text.size();
        return;
    }
    std::size_t start = 0;
    for (const std::size_t end : pieceEnds) {
        append(text.substr(start, end - start));
        start = end;
    }
}

void TextSink::appendAfterFlush(std::string_view piece) {
    flush();
    if (piece.size() >= bufferSize) {
        moveToSink(piece);
        return;
    }
    copyText(buffer_.data(), piece);
    pending_ = piece.size();
}

void TextSink::flushIfFull() {
    if (pending_ >= flushThreshold) {
        flush();
    }
}

void TextSink::flush() {
    if (pending_ == 0) {
        return;
    }
    moveToSink({buffer_.data(), pending_});
    pending_ = 0;
}

void TextSink::moveToSink(std::string_view text) {
    // The host learns the length as a 32-bit count; more text than that cannot be reported.
    if (text.size() > std::numeric_limits<std::uint32_t>::max() - written_) {
        raise(FilterError::generalFailure);
    }
    if (memoryMode_) {
        // The text and its 0 byte; where size_t has 32 bits, a text of 2^32 - 1 bytes with its
        // 0 byte is more than the address space, and a block of more than half of it cannot
        // double.
        constexpr std::size_t largest = std::numeric_limits<std::size_t>::max();
        if (text.size() >= largest - written_) {
            raise(FilterError::outOfGlobalMemory);
        }
        const std::size_t needed = written_ + text.size() + 1;
        if (needed > blockCapacity_) {
            const std::size_t capacity =
                std::max(needed, blockCapacity_ <= largest / 2 ? 2 * blockCapacity_ : needed);
            block_.resize(capacity);
            blockCapacity_ = capacity;
        }
        const BlockLock lock(block_.get(), FilterError::outOfGlobalMemory);
        copyText(reinterpret_cast<char*>(lock.data() + written_), text);
    } else if (!platform::writeFile(file_, text)) {
        raise(FilterError::outputUnusable);
    }
    written_ += text.size();
}

platform::GlobalHandle TextSink::releaseBlock() {
    if (blockCapacity_ != written_ + 1) {
        block_.resize(written_ + 1);
        blockCapacity_ = written_ + 1;
    }
    return block_.release();
}

}  // namespace telvo::hostformat
