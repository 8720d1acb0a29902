#include "export/working_table.h"

namespace telvo {

WorkingTable::WorkingTable(std::span<const std::byte> hostBlock,
                           const hostformat::StyleTable& table) {
    if (table.recordOffsets.empty()) {
        return;
    }
    const std::size_t first = table.recordOffsets.front();
    bytes_.assign(hostBlock.begin() + static_cast<std::ptrdiff_t>(first),
                  hostBlock.begin() + static_cast<std::ptrdiff_t>(table.end));
    offsets_.reserve(table.recordOffsets.size());
    for (std::size_t offset : table.recordOffsets) {
        offsets_.push_back(offset - first);
    }
}

hostformat::RecordView WorkingTable::record(std::size_t index) {
    return hostformat::RecordView(bytes_.data() + offsets_[index]);
}

std::optional<hostformat::RecordView> WorkingTable::atPosition(long position) {
    if (position < 1 || static_cast<unsigned long>(position) > offsets_.size()) {
        return std::nullopt;
    }
    return record(static_cast<std::size_t>(position - 1));
}

}  // namespace telvo
