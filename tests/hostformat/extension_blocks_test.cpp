/*
 * Builds byte sequences of extension blocks, sound and damaged, and checks what
 * forEachExtensionBlock reports for each. blocksOf writes the bytes, walk turns each reported head
 * into a Visited, and the tests compare the lists. A second test checks that the callback's return
 * value ends the walk.
 */
#include "hostformat/extension_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace telvo::hostformat {
namespace {

// Blocks of the given sizes and ids, each filled out to its size (at most 64 bytes; 8 for a size
// below the head's), the whole cut to `total` bytes.
std::vector<std::byte> blocksOf(
    std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> heads, std::size_t total) {
    std::vector<std::byte> bytes;
    for (const auto& [size, id] : heads) {
        const std::size_t at = bytes.size();
        bytes.resize(at + std::clamp<std::size_t>(size, 8, 64));
        // The size is stored as given, not as clamped, so a head can claim 0xFFFFFFFF bytes while
        // only 64 are laid out.
        write(bytes.data() + at, extblock::extSize, size);
        write(bytes.data() + at, extblock::extId, id);
    }
    // This can lengthen as well as cut: one block of 20 with a total of 27 gains 7 zero bytes, too
    // few for a head.
    bytes.resize(total);
    return bytes;
}

struct Visited {
    std::size_t offset;
    std::uint32_t id;
    std::size_t extent;
    BlockFault fault;
    bool operator==(const Visited&) const = default;
};

std::vector<Visited> walk(const std::vector<std::byte>& bytes) {
    std::vector<Visited> visited;
    forEachExtensionBlock(bytes, [&](const ExtensionBlockHead& head) {
        visited.push_back({head.offset, head.id, head.extent, head.fault});
        return true;
    });
    return visited;
}

TEST(ExtensionBlockWalk, VisitsEachBlockAndNeverReadsPastTheBytes) {
    using enum BlockFault;
    struct Case {
        const char* what;
        std::vector<std::byte> bytes;
        std::vector<Visited> expected;
    };
    // A size out of bounds does not always end the walk: after a size of 0 it moves on by the
    // head's 8 bytes and finds the next block at offset 8. A size past the end is reported with
    // the bytes that are left as its extent.
    const Case cases[] = {
        {"no blocks", {}, {}},
        {"a keyword and a value block",
         blocksOf({{20, 1}, {24, 4}}, 44),
         {{0, 1, 20, none}, {20, 4, 24, none}}},
        {"a head cut short",
         blocksOf({{20, 1}}, 27),
         {{0, 1, 20, none}, {20, 0, 7, noRoomForHead}}},
        {"a size below the head's", blocksOf({{4, 8}}, 8), {{0, 8, 8, sizeOutOfBounds}}},
        {"a size of 0",
         blocksOf({{0, 8}, {20, 1}}, 28),
         {{0, 8, 8, sizeOutOfBounds}, {8, 1, 20, none}}},
        {"a size past the end", blocksOf({{24, 2}}, 20), {{0, 2, 20, sizeOutOfBounds}}},
        {"the largest size", blocksOf({{0xFFFFFFFF, 9}}, 30), {{0, 9, 30, sizeOutOfBounds}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(walk(c.bytes), c.expected);
    }
}

TEST(ExtensionBlockWalk, StopsWhenTheReaderSaysSo) {
    const std::vector<std::byte> bytes = blocksOf({{20, 1}, {20, 8}, {24, 9}}, 64);
    std::vector<std::uint32_t> ids;
    forEachExtensionBlock(bytes, [&](const ExtensionBlockHead& head) {
        ids.push_back(head.id);
        // The block that answers false has already been reported, so 8 is in the list and 9 is
        // not.
        return head.id != 8;
    });
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 8}));
}

}  // namespace
}  // namespace telvo::hostformat
