// Reads a result block of an import back into records with named fields and their blocks.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hostformat/style_record.h"

namespace telvo::test {

struct ExtensionBlock {
    std::uint32_t id = 0;
    std::uint32_t size = 0;
    // Value blocks: the unit and the value; keyword and table blocks: the code in `value`.
    std::uint32_t unit = 0;
    std::int32_t value = 0;
    // The table payload of a display block of 104 bytes.
    std::vector<std::byte> payload;
    // The whole block as it stands, its header included.
    std::vector<std::byte> bytes;
};

struct DecodedRecord {
    hostformat::FixedPart fixed;
    // The name up to its 0 unit, each unit as one byte (the tests use ASCII names).
    std::string name;
    // The same units as they stand.
    std::u16string wideName;
    std::uint16_t nameLength = 0;
    std::vector<ExtensionBlock> blocks;
    std::string face() const;
    const ExtensionBlock* block(std::uint32_t id) const;
};

struct DecodedResult {
    std::uint32_t blockSize = 0;
    std::uint32_t firstRecordOffset = 0;
    std::uint32_t fixed100 = 0;
    std::vector<DecodedRecord> records;
    const DecodedRecord* find(const std::string& name) const;
};

// Checks the result block's structure as it decodes it: sizes add up, every block ends exactly
// at its record's end, every name ends with a 0 unit. Throws std::runtime_error otherwise.
DecodedResult decodeResult(std::span<const std::byte> block);

}  // namespace telvo::test
