// Byte offsets into the 8-bit text the parse read, as lines and columns of the text as the user
// wrote it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "diagnostics/import_report.h"

namespace telvo::diagnostics {

class SourcePositions {
  public:
    // `parsed` is the text the parse read. `wide` holds the UTF-16 units it was converted from,
    // one byte a unit, after the byte-order mark; empty for 8-bit text.
    SourcePositions(std::string_view parsed, std::span<const char16_t> wide);

    Position at(std::size_t offset) const;

  private:
    std::vector<std::size_t> lineStarts_;
    // UTF-16 only: how many low surrogates that complete a pair stand before each offset.
    std::vector<std::uint32_t> pairTails_;
};

}  // namespace telvo::diagnostics
