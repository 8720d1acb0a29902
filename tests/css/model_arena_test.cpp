#include "css/model_arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace telvo::css {
namespace {

// Requests of every size class, small ones filling blocks and large ones beyond any block:
// each comes back aligned and apart from all the others, and keeps what was written to it.
TEST(ModelArena, CarvesAlignedDisjointPiecesAcrossBlocks) {
    struct Piece {
        unsigned char* at;
        std::size_t size;
    };
    ModelArena arena;
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < 3000; ++i) {
        const std::size_t size = i % 97 == 0 ? (std::size_t{1} << 21) + i : i % 41 + 1;
        const std::size_t alignment = std::size_t{1} << (i % 5);
        auto* at = static_cast<unsigned char*>(arena.allocate(size, alignment));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(at) % alignment, 0u) << i;
        std::memset(at, static_cast<int>(i & 0xFF), size);
        pieces.push_back({at, size});
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        EXPECT_EQ(p.at[0], static_cast<unsigned char>(i & 0xFF));
        EXPECT_EQ(p.at[p.size - 1], static_cast<unsigned char>(i & 0xFF));
    }
}

TEST(ModelArena, JoinsPiecesIntoOneText) {
    ModelArena arena;
    EXPECT_EQ(arena.join({"p", ".", "note"}), "p.note");
    EXPECT_TRUE(arena.join({"", ""}).empty());
    EXPECT_TRUE(arena.resource()->is_equal(arena));
    ModelArena other;
    EXPECT_FALSE(arena.resource()->is_equal(other));
}

}  // namespace
}  // namespace telvo::css
