// Writes style records in the exchange format and lays them out as the style table of a host
// block, as a host hands its document to export.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "hostformat/exchange_block.h"
#include "style_model.h"

namespace telvo::tool {

// A record's bytes: the fixed part with the mask bits of the attributes given, the name, the
// extension blocks. Fields not given take the host's neutral values: no colour, no list, 0.
// Raises ToolError for a name or face that does not fit the record.
std::vector<std::byte> packRecord(const StyleRecord& record);

// The newest format version the filter reads.
inline constexpr auto defaultFormatVersion =
    static_cast<std::uint16_t>(hostformat::hostheader::highestVersion);

// A host block: the 14-byte header, one section and the style table holding the records.
std::vector<std::byte> packHostBlock(std::span<const StyleRecord> records,
                                     std::uint16_t formatVersion = defaultFormatVersion);

}  // namespace telvo::tool
