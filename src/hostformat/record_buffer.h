// Writes the style records of an import straight into the result block, which is kept locked
// while they are made and grows geometrically.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "base/filter_error.h"
#include "base/name_table.h"
#include "base/text_store.h"
#include "hostformat/exchange_block.h"
#include "hostformat/global_block.h"
#include "hostformat/style_record.h"

namespace telvo::hostformat {

class RecordBuffer {
  public:
    // The result block's first allocated size, header included.
    static constexpr std::size_t initialCapacity = 64000;
    // nameLength is a 16-bit byte count of UTF-16 units: the longest name with its 0 unit.
    static constexpr std::size_t maxNameBytes = 65534;

    RecordBuffer() = default;
    RecordBuffer(const RecordBuffer&) = delete;
    RecordBuffer& operator=(const RecordBuffer&) = delete;
    ~RecordBuffer() { unlock(); }

    // True when a record with exactly these name bytes (0 unit included) was made already.
    bool findRecordByName(std::span<const std::byte> name);

    // Begins a record: room for its fixed part, cleared with the "no colour" values and the
    // name's length and written by finishRecord, followed by the name. The name holds its 0 unit
    // and at most maxNameBytes bytes.
    void startRecord(std::span<const std::byte> name);
    // startRecord for a name no record has yet, with one probe of the name index for both the
    // lookup and the insert; false, and no record begun, when one has it.
    bool startRecordIfNew(std::span<const std::byte> name);
    // startRecordIfNew for the name whose units are the bytes of `ascii`, each below 0x80, and
    // a 0 unit; at most maxNameBytes bytes. The caller passes no text twice. As long as every
    // record came this way, no two have the same name and none is looked up: the name index
    // takes in the records made so far when a name first comes another way.
    bool startAsciiRecordIfNew(std::string_view ascii);
    // startAsciiRecordIfNew and repeatBody(record) in one: the record is written whole, in one
    // reservation, and the fixed part is not made first.
    bool repeatAsciiRecordIfNew(std::string_view ascii, std::size_t record);
    // The current record's fixed part; its recordSize counts every byte appended so far.
    FixedPart& fixedPart() { return fixed_; }
    void appendBytes(std::span<const std::byte> bytes);
    // The same for a block whose size is fixed where it is made, copied in a few moves.
    template <std::size_t N>
    void appendBytes(const std::array<std::byte, N>& bytes) {
        reserve(N);
        countBytes(N);
        std::memcpy(data_ + used_, bytes.data(), N);
        used_ += N;
    }
    // Writes the final fixed part over the start of the current record.
    void finishRecord();
    // Where the current record starts, to name it to repeatBody later.
    std::size_t currentRecord() const noexcept { return current_; }
    // Finishes the current record, begun and with nothing appended yet, with the fixed fields
    // and the extension blocks of the finished record that starts at `record`; its own name and
    // sizes stay.
    void repeatBody(std::size_t record);

    std::uint32_t recordCount() const { return recordCount_; }
    // The result block's allocated size, 0 before the first record.
    std::size_t capacity() const { return capacity_; }

    // Writes the header and hands the result block over (a header alone when there is no
    // record), unlocked and exactly blockSize bytes long. Raises outOfGlobalMemory when the
    // block cannot be allocated, grown, trimmed or locked.
    [[nodiscard]] OwnedBlock finishResult();

  private:
    // True when the name was not in the index; it is afterwards.
    bool addName(std::span<const std::byte> name);
    // Begins a record whose name, `nameBytes` long, is written next.
    void beginRecord(std::size_t nameBytes);
    // Takes the names of the records made so far into the name index, which keeps every name
    // from then on.
    void indexNames();
    // Room for `length` more bytes behind the used ones; raises as finishResult does.
    void reserve(std::size_t length) {
        if (data_ == nullptr || length > capacity_ - used_) {
            grow(length);
        }
    }
    // reserve when the block is full or not locked.
    void grow(std::size_t length);
    // Adds `length` to the current record's size; raises generalFailure past 32 bits.
    void countBytes(std::size_t length) {
        const std::uint32_t size = fixed_.get(record::recordSize);
        if (length > std::numeric_limits<std::uint32_t>::max() - size) {
            raise(FilterError::generalFailure);
        }
        fixed_.set(record::recordSize, static_cast<std::uint32_t>(size + length));
    }
    void lock();
    void unlock() noexcept;

    // The result block; the header's 16 bytes are written last.
    OwnedBlock block_;
    // The block's address while it is locked, else null.
    std::byte* data_ = nullptr;
    // The block's allocated size; it grows geometrically and is trimmed at the end.
    std::size_t capacity_ = 0;
    // Bytes written or reserved, header included: the blockSize so far.
    std::size_t used_ = resultheader::size;
    // Where the current record starts.
    std::size_t current_ = 0;
    std::uint32_t recordCount_ = 0;
    FixedPart fixed_;
    // The names of the records made so far once indexNames has run; the table's keys point
    // into the store.
    bool namesIndexed_ = false;
    base::TextStore nameBytes_;
    base::NameTable<bool> names_;
    std::vector<std::byte> widened_;
};

}  // namespace telvo::hostformat
