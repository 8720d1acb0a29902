#include "hostformat/record_buffer.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

#include "base/filter_error.h"

namespace telvo::hostformat {
namespace {

std::string_view asText(std::span<const std::byte> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Each byte of `ascii` as a little-endian unit into `out`, then a 0 unit: eight bytes a step
// interleaved with zeros where the machine has SSE2 (every x86-64 does), the last eight
// overlapping the step before; four bytes spread over a word at a time otherwise.
void widenAscii(std::string_view ascii, std::byte* out) noexcept {
    const char* at = ascii.data();
    std::size_t left = ascii.size();
#if defined(__SSE2__)
    if (left >= 8) {
        const __m128i zero = _mm_setzero_si128();
        const auto widen8 = [zero](const char* from, std::byte* to) {
            const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi8(bytes, zero));
        };
        for (; left > 8; at += 8, left -= 8, out += 16) {
            widen8(at, out);
        }
        // The last eight bytes, overlapping the step before.
        widen8(at + left - 8, out + 2 * left - 16);
        storeLe(out + 2 * left, std::uint16_t{0});
        return;
    }
#endif
    for (; left >= 4; at += 4, left -= 4, out += 8) {
        std::uint64_t units = loadLe<std::uint32_t>(reinterpret_cast<const std::byte*>(at));
        units = (units | units << 16) & 0x0000FFFF0000FFFF;
        units = (units | units << 8) & 0x00FF00FF00FF00FF;
        storeLe(out, units);
    }
    for (; left != 0; ++at, --left, out += 2) {
        storeLe(out, static_cast<std::uint16_t>(static_cast<unsigned char>(*at)));
    }
    storeLe(out, std::uint16_t{0});
}

// A record's fixed part, sixteen bytes a step where the machine has SSE2, the last sixteen
// overlapping the step before: as a memcpy of a constant size it becomes a string instruction,
// whose start-up takes longer than the copy.
void copyFixedPart(std::byte* to, const std::byte* from) noexcept {
    constexpr std::size_t size = record::fixedPartSize;
#if defined(__SSE2__)
    static_assert(size >= 16);
    const auto copy16 = [&](std::size_t at) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at)));
    };
    for (std::size_t at = 0; at + 16 <= size; at += 16) {
        copy16(at);
    }
    copy16(size - 16);
#else
    std::memcpy(to, from, size);
#endif
}

// The fixed part a record begins with: every field 0 but the colours, which say "no colour".
FixedPart makeBlankFixedPart() {
    FixedPart part;
    part.set(record::backColor, record::noBackColor);
    part.set(record::textColor, record::noTextColor);
    return part;
}
const FixedPart blankFixedPart = makeBlankFixedPart();

}  // namespace

bool RecordBuffer::findRecordByName(std::span<const std::byte> name) {
    indexNames();
    return names_.find(asText(name)) != nullptr;
}

void RecordBuffer::startRecord(std::span<const std::byte> name) {
    addName(name);
    beginRecord(name.size());
    appendBytes(name);
}

bool RecordBuffer::startRecordIfNew(std::span<const std::byte> name) {
    if (!addName(name)) {
        return false;
    }
    beginRecord(name.size());
    appendBytes(name);
    return true;
}

bool RecordBuffer::startAsciiRecordIfNew(std::string_view ascii) {
    const std::size_t bytes = 2 * (ascii.size() + 1);
    if (namesIndexed_) {
        widened_.resize(bytes);
        widenAscii(ascii, widened_.data());
        return startRecordIfNew(widened_);
    }
    beginRecord(bytes);
    countBytes(bytes);
    widenAscii(ascii, data_ + used_);
    used_ += bytes;
    return true;
}

bool RecordBuffer::repeatAsciiRecordIfNew(std::string_view ascii, std::size_t record) {
    if (namesIndexed_) {
        if (!startAsciiRecordIfNew(ascii)) {
            return false;
        }
        repeatBody(record);
        return true;
    }
    // The whole record in one reservation: fixed part, name and blocks.
    const std::size_t nameBytes = 2 * (ascii.size() + 1);
    const std::uint32_t size = read(data_ + record, record::recordSize);
    const std::size_t blocks =
        size - record::fixedPartSize - read(data_ + record, record::nameLength);
    if (blocks > std::numeric_limits<std::uint32_t>::max() - record::fixedPartSize - nameBytes) {
        raise(FilterError::generalFailure);
    }
    const std::size_t total = record::fixedPartSize + nameBytes + blocks;
    reserve(total);
    ++recordCount_;
    current_ = used_;
    const std::byte* const from = data_ + record;
    std::byte* const to = data_ + used_;
    copyFixedPart(to, from);
    write(to, record::recordSize, static_cast<std::uint32_t>(total));
    write(to, record::nameLength, static_cast<std::uint16_t>(std::min(nameBytes, maxNameBytes)));
    widenAscii(ascii, to + record::fixedPartSize);
    std::memcpy(to + record::fixedPartSize + nameBytes, from + (size - blocks), blocks);
    used_ += total;
    return true;
}

bool RecordBuffer::addName(std::span<const std::byte> name) {
    indexNames();
    return names_
        .insert(asText(name), [this](std::string_view key) { return nameBytes_.keep(key); })
        .second;
}

// The records lie one after the other from the header on, each finished.
void RecordBuffer::indexNames() {
    if (namesIndexed_) {
        return;
    }
    namesIndexed_ = true;
    if (used_ > resultheader::size && data_ == nullptr) {
        lock();
    }
    names_.reserve(recordCount_);
    for (std::size_t at = resultheader::size; at < used_;) {
        const std::byte* const record = data_ + at;
        const std::span name(record + record::nameOffset, read(record, record::nameLength));
        names_.insert(asText(name), [this](std::string_view key) { return nameBytes_.keep(key); });
        at += read(record, record::recordSize);
    }
}

void RecordBuffer::beginRecord(std::size_t nameBytes) {
    ++recordCount_;
    reserve(record::fixedPartSize + nameBytes);
    current_ = used_;
    copyFixedPart(fixed_.data(), blankFixedPart.bytes().data());
    fixed_.set(record::nameLength, static_cast<std::uint16_t>(std::min(nameBytes, maxNameBytes)));
    // The fixed part is written by finishRecord, once its fields are final.
    countBytes(record::fixedPartSize);
    used_ += record::fixedPartSize;
}

void RecordBuffer::appendBytes(std::span<const std::byte> bytes) {
    const std::size_t length = bytes.size();
    reserve(length);
    countBytes(length);
    if (length != 0) {
        std::memcpy(data_ + used_, bytes.data(), length);
    }
    used_ += length;
}

void RecordBuffer::finishRecord() {
    copyFixedPart(data_ + current_, fixed_.bytes().data());
}

void RecordBuffer::repeatBody(std::size_t record) {
    const std::uint32_t size = read(data_ + record, record::recordSize);
    const std::size_t blocks =
        size - record::fixedPartSize - read(data_ + record, record::nameLength);
    reserve(blocks);
    countBytes(blocks);
    const std::byte* const from = data_ + record;
    std::byte* const to = data_ + current_;
    copyFixedPart(to, from);
    write(to, record::recordSize, fixed_.get(record::recordSize));
    write(to, record::nameLength, fixed_.get(record::nameLength));
    std::memcpy(data_ + used_, from + (size - blocks), blocks);
    used_ += blocks;
}

void RecordBuffer::lock() {
    auto* data = static_cast<std::byte*>(platform::globalLock(block_.get()));
    if (data == nullptr) {
        raise(FilterError::outOfGlobalMemory);
    }
    data_ = data;
}

void RecordBuffer::unlock() noexcept {
    if (data_ != nullptr) {
        platform::globalUnlock(block_.get());
        data_ = nullptr;
    }
}

// Every byte of the block is written before it is handed over, so it grows without having its
// new bytes zeroed first.
void RecordBuffer::grow(std::size_t length) {
    // blockSize is a 32-bit field; a result that would not fit it cannot be described.
    constexpr std::size_t largest = std::numeric_limits<std::uint32_t>::max();
    if (length > largest - used_) {
        raise(FilterError::generalFailure);
    }
    const std::size_t needed = used_ + length;
    // Half as much again, up to the largest; the sum is formed so that it cannot wrap where
    // size_t has 32 bits.
    const std::size_t grown = std::max(
        {needed, initialCapacity, capacity_ + std::min(capacity_ / 2, largest - capacity_)});
    unlock();
    if (needed > capacity_) {
        block_.resize(grown, platform::gmemMoveable);
        capacity_ = grown;
    }
    lock();
}

OwnedBlock RecordBuffer::finishResult() {
    if (recordCount_ == 0) {
        unlock();
        block_.resize(resultheader::size, platform::gmemMoveableZeroInit);
        capacity_ = resultheader::size;
    }
    if (capacity_ != used_) {
        unlock();
        block_.resize(used_, platform::gmemMoveable);
        capacity_ = used_;
    }
    if (data_ == nullptr) {
        lock();
    }
    write(data_, resultheader::blockSize, static_cast<std::uint32_t>(used_));
    write(data_, resultheader::firstRecordOffset, static_cast<std::uint32_t>(resultheader::size));
    write(data_, resultheader::fixed100, resultheader::fixed100Value);
    write(data_, resultheader::recordCount, recordCount_);
    unlock();
    return std::move(block_);
}

}  // namespace telvo::hostformat
