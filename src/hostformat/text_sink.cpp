#include "hostformat/text_sink.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/filter_error.h"

namespace telvo::hostformat {
namespace {

const platform::FileHandle memoryOutput =
    reinterpret_cast<platform::FileHandle>(static_cast<std::intptr_t>(-1));

// The host learns the length as a 32-bit count; more text than that cannot be reported.
constexpr std::size_t longestText = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t largest = std::numeric_limits<std::size_t>::max();

// A file buffer no smaller than this, so that even a short announced text is written in
// chunks of some kilobytes when more follows.
constexpr std::size_t smallestFileBuffer = 8000;

}  // namespace

TextSink::TextSink(platform::FileHandle file, void* outBlockPtr)
    : memoryMode_(file == memoryOutput), file_(file) {
    if (memoryMode_) {
        if (outBlockPtr == nullptr || !platform::isWritable(outBlockPtr, sizeof(void*))) {
            raise(FilterError::outputUnusable);
        }
        block_.resize(1);
        blockSize_ = 1;
    } else if (!platform::setEndOfFile(file_)) {
        raise(FilterError::outputUnusable);
    }
}

TextSink::~TextSink() {
    unlockBlock();
}

std::size_t TextSink::written() const {
    if (!memoryMode_) {
        return fileWritten_;
    }
    return blockData_ == nullptr ? blockText_ : static_cast<std::size_t>(at_ - blockData_);
}

void TextSink::reserve(std::size_t bytes) {
    if (bytes == 0) {
        return;
    }
    if (memoryMode_) {
        const std::size_t text = written();
        // Beyond the bounds the text cannot reach; what comes past them is refused when it
        // arrives.
        const std::size_t bound = std::min(longestText, largest - 1);
        growBlock(std::min(bytes, bound - std::min(text, bound)) + text + 1);
    } else if (buffer_ == nullptr) {
        bufferSize_ = std::clamp(bytes, smallestFileBuffer, fileChunk);
        buffer_ = std::make_unique_for_overwrite<char[]>(bufferSize_);
        at_ = buffer_.get();
        room_ = bufferSize_;
    }
}

void TextSink::appendBeyondRoom(std::string_view text) {
    if (memoryMode_) {
        const std::size_t size = written();
        if (text.size() > longestText - size) {
            raise(FilterError::generalFailure);
        }
        // The text and its 0 byte; where size_t has 32 bits, a text of 2^32 - 1 bytes with its
        // 0 byte is more than the address space, and a block of more than half of it cannot
        // double.
        if (text.size() >= largest - size) {
            raise(FilterError::outOfGlobalMemory);
        }
        const std::size_t needed = size + text.size() + 1;
        growBlock(std::max(needed, blockSize_ <= largest / 2 ? 2 * blockSize_ : needed));
        copyText(at_, text);
        at_ += text.size();
        room_ -= text.size();
        return;
    }
    if (buffer_ == nullptr) {
        reserve(fileChunk);
        append(text);
        return;
    }
    // Fills the buffer and writes it, then writes what is left whole if it would fill the
    // buffer again.
    const std::size_t first = room_;
    copyText(at_, text.substr(0, first));
    at_ += first;
    room_ = 0;
    flush();
    text.remove_prefix(first);
    if (text.size() >= bufferSize_) {
        writeToFile(text);
    } else {
        append(text);
    }
}

void TextSink::flush() {
    if (memoryMode_ || at_ == buffer_.get()) {
        return;
    }
    writeToFile({buffer_.get(), static_cast<std::size_t>(at_ - buffer_.get())});
    at_ = buffer_.get();
    room_ = bufferSize_;
}

void TextSink::growBlock(std::size_t bytes) {
    const std::size_t text = written();
    if (bytes > blockSize_) {
        unlockBlock();
        // Every byte is written before the block is handed over: the text, then its 0 byte.
        block_.resize(bytes, platform::gmemMoveable);
        blockSize_ = bytes;
    }
    if (blockData_ == nullptr) {
        blockData_ = static_cast<char*>(platform::globalLock(block_.get()));
        if (blockData_ == nullptr) {
            raise(FilterError::outOfGlobalMemory);
        }
        at_ = blockData_ + text;
    }
    room_ = blockSize_ - 1 - text;
}

void TextSink::unlockBlock() noexcept {
    if (blockData_ != nullptr) {
        blockText_ = static_cast<std::size_t>(at_ - blockData_);
        platform::globalUnlock(block_.get());
        blockData_ = nullptr;
    }
}

void TextSink::writeToFile(std::string_view text) {
    if (text.size() > longestText - fileWritten_) {
        raise(FilterError::generalFailure);
    }
    if (!platform::writeFile(file_, text)) {
        raise(FilterError::outputUnusable);
    }
    fileWritten_ += text.size();
}

platform::GlobalHandle TextSink::releaseBlock() {
    const std::size_t text = written();
    if (blockData_ != nullptr) {
        *at_ = '\0';
        unlockBlock();
    }
    if (blockSize_ != text + 1) {
        block_.resize(text + 1, platform::gmemMoveable);
        blockSize_ = text + 1;
    }
    return block_.release();
}

}  // namespace telvo::hostformat
