// The two block shapes of the exchange format: the host block that export reads (a 14-byte
// header, a section or entry chain, the style table) and the result block that import returns
// (a 16-byte header, then the records). See docs/exchange-format.md.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "hostformat/byte_order.h"
#include "platform/platform.h"

namespace telvo::hostformat {

namespace hostheader {
inline constexpr std::size_t size = 14;
inline constexpr Field<std::uint16_t> version{0};
inline constexpr Field<std::uint16_t> sectionCount{2};
inline constexpr Field<std::uint32_t> sectionOffset{4};  // from the block's start, 14 or more
inline constexpr Field<std::uint16_t> entryCount{8};     // not 0: the entry chain is used
inline constexpr Field<std::uint32_t> entryOffset{10};
inline constexpr int lowestVersion = 900;
inline constexpr int highestVersion = 1700;
}  // namespace hostheader

// A section: a tag word (2 in the high half, the name's unit count n in the low half), the name
// and its 0 unit, the data length L, the data.
namespace section {
inline constexpr Field<std::uint32_t> tag{0};
inline constexpr std::uint32_t requiredTag = 2;
inline constexpr std::size_t nameOffset = 4;
}  // namespace section

// An entry: 36 bytes with the length V of its variable part at offset 22, then the V bytes.
namespace entry {
inline constexpr std::size_t fixedSize = 36;
inline constexpr Field<std::uint32_t> variableLength{22};
}  // namespace entry

// The style table: its size, then the table header H at offset 8. The first record lies
// A + B + C bytes after H.
namespace styletable {
inline constexpr Field<std::uint32_t> tableSize{4};  // 48 or less: no styles
inline constexpr std::uint32_t emptyTableSize = 48;
inline constexpr std::size_t headerOffset = 8;
inline constexpr Field<std::uint16_t> lengthA{headerOffset + 0};
inline constexpr Field<std::uint16_t> lengthB{headerOffset + 28};
inline constexpr Field<std::uint16_t> lengthC{headerOffset + 30};
inline constexpr Field<std::uint16_t> recordCount{headerOffset + 32};
}  // namespace styletable

namespace resultheader {
inline constexpr std::size_t size = 16;
inline constexpr Field<std::uint32_t> blockSize{0};  // 16 + all records
inline constexpr Field<std::uint32_t> firstRecordOffset{4};
inline constexpr Field<std::uint32_t> fixed100{8};
inline constexpr std::uint32_t fixed100Value = 100;
inline constexpr Field<std::uint32_t> recordCount{12};
}  // namespace resultheader

// The block GetFilterInfo fills: the versions of host block the filter reads, and two fixed
// values. A host asks for up to 56 bytes; the filter writes as many as it asked for.
namespace filterinfo {
inline constexpr std::size_t fullSize = 56;
// In: the bytes the host's block has room for; out: the bytes filled.
inline constexpr Field<std::uint32_t> size{0};
inline constexpr Field<std::uint32_t> lowestVersion{4};   // hostheader::lowestVersion
inline constexpr Field<std::uint32_t> highestVersion{8};  // hostheader::highestVersion
inline constexpr Field<std::uint32_t> fixedValue12{12};
inline constexpr std::uint32_t value12 = 1;
inline constexpr Field<std::uint16_t> fixedValue22{22};
inline constexpr std::uint16_t value22 = 47;
}  // namespace filterinfo

struct HostHeader {
    int version = 0;
    std::uint16_t sectionCount = 0;
    std::uint32_t sectionOffset = 0;
    std::uint16_t entryCount = 0;
    std::uint32_t entryOffset = 0;
};

// The host's block, locked for the life of the object after its header passed the checks.
class HostBlock {
  public:
    // Raises badInput for a null handle, a block of 14 bytes or less, a failed lock or a bad
    // header; versionTooNew for a version above 1700.
    explicit HostBlock(platform::GlobalHandle handle);
    HostBlock(const HostBlock&) = delete;
    HostBlock& operator=(const HostBlock&) = delete;
    ~HostBlock();

    const HostHeader& header() const { return header_; }
    std::span<const std::byte> bytes() const { return bytes_; }

  private:
    platform::GlobalHandle handle_;
    std::span<const std::byte> bytes_;
    HostHeader header_;
};

// Where the records of the style table lie: the offset of each one from the start of the block,
// in stored order. Every record is known to lie within the block with its fixed part and name.
struct StyleTable {
    std::vector<std::size_t> recordOffsets;
    // One past the last byte of the last record.
    std::size_t end = 0;
};

// Walks the section or entry chain to the style table and over its records. Raises badInput for
// a section with a wrong tag and for anything that would reach past the block, or a record
// whose recordSize is below 274 + nameLength. Empty when the table holds no styles.
StyleTable findStyleTable(std::span<const std::byte> block, const HostHeader& header);

}  // namespace telvo::hostformat
