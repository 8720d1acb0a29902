#include "hostformat/record_buffer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

#include "filter/filter_error.h"
#include "hostformat/exchange_block.h"

namespace telvo::hostformat {
namespace {

std::string_view asText(std::span<const std::byte> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

RecordBuffer::RecordBuffer()
    : storage_(std::make_unique_for_overwrite<std::byte[]>(initialCapacity)) {}

bool RecordBuffer::findRecordByName(std::span<const std::byte> name) const {
    return names_.find(asText(name)) != nullptr;
}

void RecordBuffer::startRecord(std::span<const std::byte> name) {
    addName(name);
    beginRecord(name);
}

bool RecordBuffer::startRecordIfNew(std::span<const std::byte> name) {
    if (!addName(name)) {
        return false;
    }
    beginRecord(name);
    return true;
}

bool RecordBuffer::addName(std::span<const std::byte> name) {
    return names_
        .insert(asText(name), [this](std::string_view key) { return nameBytes_.keep(key); })
        .second;
}

void RecordBuffer::beginRecord(std::span<const std::byte> name) {
    ++recordCount_;
    current_ = used_;
    currentLength_ = 0;
    fixed_ = FixedPart{};
    fixed_.set(record::backColor, record::noBackColor);
    fixed_.set(record::textColor, record::noTextColor);
    fixed_.set(record::nameLength, static_cast<std::uint16_t>(std::min(name.size(), maxNameBytes)));
    appendBytes(fixed_.bytes());
    appendBytes(name);
}

void RecordBuffer::appendBytes(std::span<const std::byte> bytes) {
    const std::size_t length = bytes.size();
    if (capacity_ - used_ < length) {
        if (current_ != 0) {
            flushRecords(false);
        }
        if (capacity_ - used_ < length) {
            const std::size_t needed = used_ + length;
            auto grown = std::make_unique_for_overwrite<std::byte[]>(needed);
            std::memcpy(grown.get(), storage_.get(), used_);
            storage_ = std::move(grown);
            capacity_ = needed;
        }
    }
    const std::uint32_t size = fixed_.get(record::recordSize);
    if (length > std::numeric_limits<std::uint32_t>::max() - size) {
        raise(FilterError::generalFailure);
    }
    fixed_.set(record::recordSize, static_cast<std::uint32_t>(size + length));
    if (length != 0) {
        std::memcpy(storage_.get() + current_ + currentLength_, bytes.data(), length);
    }
    currentLength_ += length;
    used_ += length;
}

void RecordBuffer::finishRecord() {
    std::memcpy(storage_.get() + current_, fixed_.bytes().data(), record::fixedPartSize);
}

void RecordBuffer::reserveBlock(std::size_t bytes) {
    // blockSize is a 32-bit field; a result that would not fit it cannot be described.
    if (bytes > std::numeric_limits<std::uint32_t>::max()) {
        raise(FilterError::generalFailure);
    }
    if (block_ && bytes <= blockCapacity_) {
        return;
    }
    const std::size_t grown = block_ ? std::max(bytes, blockCapacity_ + blockCapacity_ / 2) : bytes;
    const std::size_t capped =
        std::min<std::size_t>(grown, std::numeric_limits<std::uint32_t>::max());
    block_.resize(capped);
    blockCapacity_ = capped;
}

void RecordBuffer::flushRecords(bool all) {
    const std::size_t k = all ? used_ : used_ - currentLength_;
    if (k == 0) {
        return;
    }
    reserveBlock(blockSize_ + k);
    {
        const BlockLock lock(block_.get(), FilterError::outOfGlobalMemory);
        std::memcpy(lock.data() + blockSize_, storage_.get(), k);
    }
    blockSize_ += k;
    if (k == used_) {
        currentLength_ = 0;
    } else {
        std::memmove(storage_.get(), storage_.get() + current_, currentLength_);
    }
    used_ = currentLength_;
    current_ = 0;
}

OwnedBlock RecordBuffer::finishResult() {
    if (recordCount_ != 0) {
        flushRecords(true);
    } else {
        reserveBlock(resultheader::size);
    }
    if (blockCapacity_ != blockSize_) {
        block_.resize(blockSize_);
        blockCapacity_ = blockSize_;
    }
    {
        const BlockLock lock(block_.get(), FilterError::outOfGlobalMemory);
        write(lock.data(), resultheader::blockSize, static_cast<std::uint32_t>(blockSize_));
        write(lock.data(), resultheader::firstRecordOffset,
              static_cast<std::uint32_t>(resultheader::size));
        write(lock.data(), resultheader::fixed100, std::uint32_t{100});
        write(lock.data(), resultheader::recordCount, recordCount_);
    }
    return std::move(block_);
}

}  // namespace telvo::hostformat
