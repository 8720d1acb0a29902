// A style sheet's bytes made into the text import takes: 8-bit text ending in a 0 byte, or
// UTF-16 with a byte-order mark ending in a 0 unit.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace telvo::tool {

struct ImportText {
    std::vector<std::byte> bytes;
    // The size of the text as it was read, before the terminator.
    std::size_t readSize = 0;
    // Set when the text holds its terminator before its end: the filter reads no further.
    std::string warning;
};

ImportText makeImportText(std::vector<std::byte> bytes);

}  // namespace telvo::tool
