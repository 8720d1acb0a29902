/*
 * Takes over when the current block of an arena has no room: a new block comes from the
 * kept-memory store, is linked to the one before it and becomes the place of the following
 * carvings, and the destructor walks those links to give the blocks back.
 */
#include "css/model_arena.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>

#include "base/kept_memory.h"

namespace telvo::css {

ModelArena::~ModelArena() {
    // The first blocks go first: the store keeps the sizes a sheet of ordinary size takes before
    // the large blocks of a large sheet fill it.
    Block* first = nullptr;
    while (last_ != nullptr) {
        Block* const previous = last_->previous;
        last_->previous = first;
        first = last_;
        last_ = previous;
    }
    while (first != nullptr) {
        Block* const next = first->previous;
        base::keptMemory().deallocate(first, first->size);
        first = next;
    }
}

void* ModelArena::carveFromNewBlock(std::size_t size, std::size_t alignment) {
    constexpr std::size_t header = sizeof(Block);
    if (size > std::numeric_limits<std::size_t>::max() - header - alignment) {
        throw std::bad_alloc();
    }
    // Aligning skips at most alignment - 1 bytes, so the request fits wherever the block lands:
    // with a 16-byte header, 5000 bytes at alignment 8 take 5024, not 4096.
    const std::size_t blockSize = std::max(nextBlock_, header + alignment + size);
    auto* const block = static_cast<Block*>(base::keptMemory().allocate(blockSize));
    block->previous = last_;
    block->size = blockSize;
    last_ = block;
    // The size doubles up to the bound after a request that got a larger block, too.
    nextBlock_ = std::min(2 * nextBlock_, largestBlock);
    char* const start = reinterpret_cast<char*>(block);
    const std::size_t skip =
        (0 - reinterpret_cast<std::uintptr_t>(start + header)) & (alignment - 1);
    char* const at = start + header + skip;
    next_ = at + size;
    end_ = start + blockSize;
    return at;
}

void* ArenaObject::operator new(std::size_t size) {
    static_assert(alignof(std::max_align_t) >= headerSize);
    return afterHeader(::operator new(headerSize + size), fromHeap);
}

void ArenaObject::freeHeapBlock(void* block) noexcept {
    ::operator delete(block);
}

}  // namespace telvo::css
