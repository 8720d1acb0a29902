// A private copy of the style records of a host block: the export resets fields of the records
// it compares, and the host block itself must stay as it was.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "hostformat/exchange_block.h"
#include "hostformat/style_record.h"

namespace telvo {

class WorkingTable {
  public:
    WorkingTable(std::span<const std::byte> hostBlock, const hostformat::StyleTable& table);

    std::size_t size() const { return offsets_.size(); }
    hostformat::RecordView record(std::size_t index);
    // The record that a 1-based parentIndex names; none for an index beyond the table.
    std::optional<hostformat::RecordView> atPosition(long position);

  private:
    std::vector<std::byte> bytes_;
    std::vector<std::size_t> offsets_;
};

}  // namespace telvo
