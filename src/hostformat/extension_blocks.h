// The walk over a record's extension blocks, for every reader of the format: the blocks follow
// the name up to recordSize, each starting with its whole size and its id. The walk never reads
// past the bytes it is given.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "hostformat/byte_order.h"
#include "hostformat/style_record.h"

namespace telvo::hostformat {

enum class BlockFault : std::uint8_t {
    none,
    noRoomForHead,    // fewer bytes are left than the size and the id take
    sizeOutOfBounds,  // the size is below the head's or reaches past the bytes left
};

struct ExtensionBlockHead {
    std::size_t offset = 0;  // from the start of the bytes walked
    std::uint32_t size = 0;  // as the block gives it; 0 when the head does not fit
    std::uint32_t id = 0;    // 0 when the head does not fit
    // The bytes the walk takes the block to hold: its size, held to the head's size and the bytes
    // left; all the bytes left when the head does not fit.
    std::size_t extent = 0;
    BlockFault fault = BlockFault::none;
};

// The block at `offset` of `blocks`, which lies within them.
inline ExtensionBlockHead extensionBlockAt(std::span<const std::byte> blocks, std::size_t offset) {
    ExtensionBlockHead head;
    head.offset = offset;
    const std::size_t left = blocks.size() - offset;
    constexpr std::size_t headSize = extblock::extId.end();
    if (left < headSize) {
        head.extent = left;
        head.fault = BlockFault::noRoomForHead;
        return head;
    }
    head.size = read(blocks.data() + offset, extblock::extSize);
    head.id = read(blocks.data() + offset, extblock::extId);
    head.extent = std::clamp<std::size_t>(head.size, headSize, left);
    if (head.size < headSize || head.size > left) {
        head.fault = BlockFault::sizeOutOfBounds;
    }
    return head;
}

// Calls `visit` with the head of each block of `blocks` in order, and moves on by its extent,
// until the bytes are used up or `visit` returns false. A faulty block is visited too; a reader
// that refuses it returns false or throws.
template <class Visit>
void forEachExtensionBlock(std::span<const std::byte> blocks, Visit&& visit) {
    for (std::size_t at = 0; at < blocks.size();) {
        const ExtensionBlockHead head = extensionBlockAt(blocks, at);
        if (!visit(head)) {
            return;
        }
        at += head.extent;
    }
}

}  // namespace telvo::hostformat
