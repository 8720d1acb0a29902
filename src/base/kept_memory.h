// The blocks of the model's arenas and of the name tables. Large ones are mapped from the system
// and go back to it when freed, so that what a call used does not stay resident after it; a few
// of them, enough for a sheet of ordinary size, are kept from one call to the next instead, as
// memory the process has touched already: a host converts one sheet after another, and the
// system would hand the next call fresh pages that fault in one by one.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <mutex>
#include <new>
#include <utility>

#include "platform/fork_safe_mutex.h"
#include "platform/platform.h"

namespace telvo::base {

class KeptMemory {
  public:
    // From this size on a block is mapped; smaller ones come from the heap, which reuses them.
    static constexpr std::size_t largeBlock = std::size_t{64} << 10;
    // The sizes kept: powers of two in this range.
    static constexpr std::size_t smallestBlock = largeBlock;
    static constexpr std::size_t largestBlock = std::size_t{512} << 10;
    // The most bytes kept at once: with the global memory's spare mapping of 2 MiB, within
    // keptMemoryBound and the little the C heap keeps.
    static constexpr std::size_t largestTotal = std::size_t{3} << 19;

    KeptMemory() = default;
    KeptMemory(const KeptMemory&) = delete;
    KeptMemory& operator=(const KeptMemory&) = delete;
    // The module may be unloaded while the process goes on; a block given back after this is
    // deleted.
    ~KeptMemory() {
        const std::lock_guard lock(mutex_);
        releaseLocked();
        closed_ = true;
    }

    // A block of `size` bytes: a kept one when there is one, else a new one.
    void* allocate(std::size_t size) {
        if (const std::size_t k = classOf(size); k != classCount) {
            const std::lock_guard lock(mutex_);
            ++requests_;
            if (Link* const link = heads_[k]; link != nullptr) {
                heads_[k] = link->next;
                total_ -= size;
                return link;
            }
        }
        return size < largeBlock ? ::operator new(size) : platform::allocateLargeBlock(size);
    }

    // Keeps a block of `size` bytes from allocate while there is room, or deletes it. Room is
    // made by deleting kept blocks that stayed unasked for while blocks were asked for: what the
    // last calls used is what the next ones ask for, and a host that turns from one kind of sheet
    // to another would otherwise find the store full of the sizes of the first.
    void deallocate(void* block, std::size_t size) noexcept {
        Evicted evicted{};
        std::size_t evictedCount = 0;
        bool kept = false;
        if (const std::size_t k = classOf(size); k != classCount) {
            const std::lock_guard lock(mutex_);
            if (!closed_) {
                if (size > largestTotal - total_) {
                    evictedCount = evictStaleLocked(size - (largestTotal - total_), evicted);
                }
                if (size <= largestTotal - total_) {
                    heads_[k] = ::new (block) Link{heads_[k], requests_};
                    total_ += size;
                    kept = true;
                }
            }
        }
        for (std::size_t i = 0; i < evictedCount; ++i) {
            free(evicted[i].first, evicted[i].second);
        }
        if (!kept) {
            free(block, size);
        }
    }

    // The bytes kept.
    std::size_t size() noexcept {
        const std::lock_guard lock(mutex_);
        return total_;
    }

    // Gives every kept block back.
    void release() noexcept {
        const std::lock_guard lock(mutex_);
        releaseLocked();
    }

  private:
    struct Link {
        Link* next;
        std::uint64_t keptAt;  // requests_ when the block was kept
    };
    // The most blocks the store holds at once.
    static constexpr std::size_t mostKept = largestTotal / smallestBlock;
    using Evicted = std::array<std::pair<void*, std::size_t>, mostKept>;

    static constexpr int firstClass = std::countr_zero(smallestBlock);
    static constexpr std::size_t classCount = std::countr_zero(largestBlock) - firstClass + 1;

    // The index of a size that is kept, or classCount.
    static std::size_t classOf(std::size_t size) noexcept {
        if (!std::has_single_bit(size) || size < smallestBlock || size > largestBlock) {
            return classCount;
        }
        return static_cast<std::size_t>(std::countr_zero(size) - firstClass);
    }

    // Unlinks kept blocks that blocks were asked for after, the largest first, until `wanted`
    // bytes are free, into `evicted`, for the caller to delete once the lock is given back;
    // none when those blocks are not enough. Their number.
    std::size_t evictStaleLocked(std::size_t wanted, Evicted& evicted) noexcept {
        std::size_t stale = 0;
        for (std::size_t k = 0; k != classCount; ++k) {
            for (const Link* link = heads_[k]; link != nullptr; link = link->next) {
                stale += link->keptAt < requests_ ? smallestBlock << k : 0;
            }
        }
        if (stale < wanted) {
            return 0;
        }
        std::size_t count = 0;
        std::size_t freed = 0;
        for (std::size_t k = classCount; k-- != 0 && freed < wanted;) {
            const std::size_t blockSize = smallestBlock << k;
            for (Link** at = &heads_[k]; *at != nullptr && freed < wanted;) {
                Link* const link = *at;
                if (link->keptAt < requests_) {
                    *at = link->next;
                    evicted[count++] = {link, blockSize};
                    freed += blockSize;
                    total_ -= blockSize;
                } else {
                    at = &link->next;
                }
            }
        }
        return count;
    }

    void releaseLocked() noexcept {
        for (std::size_t k = 0; k != classCount; ++k) {
            const std::size_t size = smallestBlock << k;
            Link*& head = heads_[k];
            while (head != nullptr) {
                Link* const next = head->next;
                free(head, size);
                head = next;
            }
        }
        total_ = 0;
    }

    static void free(void* block, std::size_t size) noexcept {
        if (size < largeBlock) {
            ::operator delete(block);
        } else {
            platform::freeLargeBlock(block, size);
        }
    }

    // Imports may run at the same time, and the host may fork meanwhile.
    platform::ForkSafeMutex mutex_;
    std::array<Link*, classCount> heads_{};
    std::size_t total_ = 0;
    // Blocks of a kept size asked for so far.
    std::uint64_t requests_ = 0;
    bool closed_ = false;
};

// The module's store, made on first use: not every build's mutex can be made before the program
// runs.
inline KeptMemory& keptMemory() {
    static KeptMemory store;
    return store;
}

// The most memory the module keeps between calls, in all: the store's blocks and the global
// memory's spare mapping.
inline constexpr std::size_t keptMemoryBound = std::size_t{4} << 20;

// What the module keeps between calls now.
inline std::size_t memoryKeptBetweenCalls() {
    return keptMemory().size() + platform::keptGlobalMemory();
}

// A container's allocator over the store.
template <class T>
struct KeptAllocator {
    using value_type = T;

    KeptAllocator() = default;
    template <class U>
    KeptAllocator(const KeptAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        return static_cast<T*>(keptMemory().allocate(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept {
        keptMemory().deallocate(block, n * sizeof(T));
    }

    friend bool operator==(const KeptAllocator&, const KeptAllocator&) noexcept { return true; }
};

// The store as a memory resource, for the lists that grow with the sheet.
class KeptMemoryResource final : public std::pmr::memory_resource {
  private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
            throw std::bad_alloc();
        }
        return keptMemory().allocate(bytes);
    }
    void do_deallocate(void* block, std::size_t bytes, std::size_t) override {
        keptMemory().deallocate(block, bytes);
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }
};

inline std::pmr::memory_resource* keptMemoryResource() {
    static KeptMemoryResource resource;
    return &resource;
}

}  // namespace telvo::base
