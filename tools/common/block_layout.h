// Where the records and extension blocks of a result block lie, and the layout of a host block
// and of a record, for every program that reads or writes the exchange format outside the
// module: telvo-css and the tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "hostformat/exchange_block.h"
#include "hostformat/style_record.h"

namespace telvo::formatsupport {

using Bytes = std::vector<std::byte>;

// A block that breaks the format; the message says what and where.
class LayoutError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// An extension block: its offset from the start of its record, its size and id.
struct BlockSpan {
    std::size_t offset = 0;
    std::uint32_t size = 0;
    std::uint32_t id = 0;
};

struct RecordSpan {
    std::size_t offset = 0;  // from the start of the result block
    std::uint32_t size = 0;
    std::u16string name;  // without its 0 unit
    std::vector<BlockSpan> blocks;
};

struct ResultLayout {
    std::uint32_t blockSize = 0;
    std::uint32_t recordCount = 0;
    std::vector<RecordSpan> records;
};

// Walks a result block: the header holds 16 and 100, the records fill blockSize exactly, each
// name is even, ends with its only 0 unit and lies within its record, each extension block lies
// within its record. Bytes past blockSize are not read. Raises LayoutError otherwise.
ResultLayout walkResultBlock(std::span<const std::byte> block);

// Raises LayoutError for a name longer than nameLength can count.
void checkName(std::u16string_view name);

// A record: `fixed` with nameLength and recordSize filled in, the name and its 0 unit, then
// `blocks`. Raises LayoutError for a name or record too long for its size fields.
Bytes assembleRecord(hostformat::FixedPart fixed, std::u16string_view name,
                     std::span<const std::byte> blocks);

struct SectionLayout {
    std::u16string name;
    std::size_t dataLength = 0;
    std::byte fill{0};  // the data bytes
};

struct HostBlockLayout {
    std::uint16_t version = static_cast<std::uint16_t>(hostformat::hostheader::highestVersion);
    std::vector<SectionLayout> sections;
    // Not empty: an entry chain of these variable lengths follows the sections.
    std::vector<std::uint32_t> entries;
    // The table header's lengths A, B and C; the first record lies A + B + C bytes after it.
    std::uint16_t lengthA = static_cast<std::uint16_t>(hostformat::styletable::recordCount.end() -
                                                       hostformat::styletable::headerOffset);
    std::uint16_t lengthB = 0;
    std::uint16_t lengthC = 0;
    // 0: the table's own size.
    std::uint32_t tableSize = 0;
};

// Raises LayoutError for more records than a style table counts (65535).
void checkRecordCount(std::size_t count);

// The 14-byte header, the sections, the entries, then the style table holding `records` as
// they are. Raises LayoutError for more records or bytes than the table's fields can count.
Bytes buildHostBlock(const HostBlockLayout& layout, std::span<const Bytes> records);

}  // namespace telvo::formatsupport
