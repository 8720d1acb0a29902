// Collects the style records of an import in a heap buffer and moves completed records into the
// result block when the buffer is full.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "hostformat/global_block.h"
#include "hostformat/name_table.h"
#include "hostformat/style_record.h"
#include "hostformat/text_store.h"

namespace telvo::hostformat {

class RecordBuffer {
  public:
    static constexpr std::size_t initialCapacity = 64000;
    // nameLength is a 16-bit byte count of UTF-16 units: the longest name with its 0 unit.
    static constexpr std::size_t maxNameBytes = 65534;
    // The most records expectRecords makes room for at once.
    static constexpr std::size_t expectedRecordsBound = 4096;

    RecordBuffer();

    // True when a record with exactly these name bytes (0 unit included) was made already.
    bool findRecordByName(std::span<const std::byte> name) const;

    // Begins a record: a cleared fixed part with the "no colour" values and the name's length,
    // followed by the name. The name holds its 0 unit and at most maxNameBytes bytes.
    void startRecord(std::span<const std::byte> name);
    // startRecord for a name no record has yet, with one probe of the name index for both the
    // lookup and the insert; false, and no record begun, when one has it.
    bool startRecordIfNew(std::span<const std::byte> name);
    // The current record's fixed part; its recordSize counts every byte appended so far.
    FixedPart& fixedPart() { return fixed_; }
    void appendBytes(std::span<const std::byte> bytes);
    // Writes the final fixed part over the start of the current record.
    void finishRecord();

    // Room in the name index for this many records, up to a bound, so that it grows less often
    // while they come. The count may be far above the records made (one for every selector of
    // a sheet, most of which repeat a name): an index sized for all of it would stay empty.
    void expectRecords(std::size_t count) { names_.reserve(std::min(count, expectedRecordsBound)); }

    std::uint32_t recordCount() const { return recordCount_; }
    std::size_t capacity() const { return capacity_; }

    // Moves every record into the result block (a header alone when there is none), writes the
    // header and hands the block over, exactly blockSize bytes long. Raises outOfGlobalMemory
    // when the block cannot be allocated, grown or locked.
    [[nodiscard]] OwnedBlock finishResult();

  private:
    // True when the name was not in the index; it is afterwards.
    bool addName(std::span<const std::byte> name);
    void beginRecord(std::span<const std::byte> name);
    void flushRecords(bool all);
    void reserveBlock(std::size_t bytes);

    std::unique_ptr<std::byte[]> storage_;
    std::size_t capacity_ = initialCapacity;
    std::size_t used_ = 0;
    std::size_t current_ = 0;
    std::size_t currentLength_ = 0;
    std::uint32_t recordCount_ = 0;
    std::size_t blockSize_ = 16;
    OwnedBlock block_;
    // The result block's allocated size; it grows geometrically and is trimmed at the end.
    std::size_t blockCapacity_ = 0;
    FixedPart fixed_;
    // The names of the records made so far; the table's keys point into the store.
    TextStore nameBytes_;
    NameTable<bool> names_;
};

}  // namespace telvo::hostformat
