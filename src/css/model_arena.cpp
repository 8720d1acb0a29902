#include "css/model_arena.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <mutex>
#include <new>

namespace telvo::css {
namespace {

// Blocks of the sizes an arena grows through, kept when their arena goes: a host converts one
// sheet after another, and the heap gives large blocks back to the system, which would hand them
// out again as fresh pages that fault in one by one. A kept block is memory the process has
// touched already. Imports may run at the same time, so the store has a lock.
class BlockStore {
  public:
    BlockStore() = default;
    BlockStore(const BlockStore&) = delete;
    BlockStore& operator=(const BlockStore&) = delete;
    // The module may be unloaded while the process goes on; an arena that goes after this
    // deletes its blocks.
    ~BlockStore() {
        const std::lock_guard lock(mutex_);
        releaseLocked();
        closed_ = true;
    }

    // A kept block of `size` bytes, or null.
    void* take(std::size_t size) noexcept {
        const std::size_t k = classOf(size);
        if (k == classCount) {
            return nullptr;
        }
        const std::lock_guard lock(mutex_);
        Link* const link = heads_[k];
        if (link == nullptr) {
            return nullptr;
        }
        heads_[k] = link->next;
        bytes_ -= size;
        return link;
    }

    // Keeps a block of `size` bytes from ::operator new while there is room, or deletes it.
    void give(void* block, std::size_t size) noexcept {
        if (const std::size_t k = classOf(size); k != classCount) {
            const std::lock_guard lock(mutex_);
            if (!closed_ && size <= ModelArena::largestStore - bytes_) {
                heads_[k] = ::new (block) Link{heads_[k]};
                bytes_ += size;
                return;
            }
        }
        ::operator delete(block);
    }

    void release() noexcept {
        const std::lock_guard lock(mutex_);
        releaseLocked();
    }

  private:
    struct Link {
        Link* next;
    };

    static constexpr int firstClass = std::countr_zero(ModelArena::firstBlock);
    static constexpr std::size_t classCount =
        std::countr_zero(ModelArena::largestBlock) - firstClass + 1;
    static_assert(std::has_single_bit(ModelArena::firstBlock) &&
                  std::has_single_bit(ModelArena::largestBlock));

    // The index of a size the store keeps, or classCount.
    static std::size_t classOf(std::size_t size) noexcept {
        if (!std::has_single_bit(size) || size < ModelArena::firstBlock ||
            size > ModelArena::largestBlock) {
            return classCount;
        }
        return static_cast<std::size_t>(std::countr_zero(size) - firstClass);
    }

    void releaseLocked() noexcept {
        for (Link*& head : heads_) {
            while (head != nullptr) {
                Link* const next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
        bytes_ = 0;
    }

    std::mutex mutex_;
    std::array<Link*, classCount> heads_{};
    std::size_t bytes_ = 0;
    bool closed_ = false;
};

// Made on first use: not every build's mutex can be made before the program runs.
BlockStore& blockStore() {
    static BlockStore store;
    return store;
}

}  // namespace

void ModelArena::releaseKeptBlocks() noexcept {
    blockStore().release();
}

ModelArena::~ModelArena() {
    while (last_ != nullptr) {
        Block* const previous = last_->previous;
        blockStore().give(last_, last_->size);
        last_ = previous;
    }
}

void* ModelArena::carveFromNewBlock(std::size_t size, std::size_t alignment) {
    constexpr std::size_t header = sizeof(Block);
    if (size > std::numeric_limits<std::size_t>::max() - header - alignment) {
        throw std::bad_alloc();
    }
    const std::size_t blockSize = std::max(nextBlock_, header + alignment + size);
    void* const memory = blockSize == nextBlock_ ? blockStore().take(blockSize) : nullptr;
    auto* const block = static_cast<Block*>(memory != nullptr ? memory : ::operator new(blockSize));
    block->previous = last_;
    block->size = blockSize;
    last_ = block;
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
