// Reads a result block of an import into style records. The block comes from a file and may be
// anything: every read is checked against the block's bounds first.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "style_model.h"

namespace telvo::tool {

struct DecodedResult {
    ResultHeader header;
    std::vector<StyleRecord> records;
    // Where each record starts in the block.
    std::vector<std::size_t> recordOffsets;
};

// Raises ToolError naming the first thing that does not fit: a header that is not a result
// block's, a record or extension block that reaches past its bounds, a name without its 0 unit.
DecodedResult decodeResultBlock(std::span<const std::byte> block);

// One extension block, its size and id included. Raises ToolError when its size field does not
// give the span's size.
Extension decodeExtension(std::span<const std::byte> block);

}  // namespace telvo::tool
