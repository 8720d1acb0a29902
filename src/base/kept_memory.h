// Large blocks kept from one call to the next. A host converts one sheet after another, and the
// heap gives large blocks back to the system when they are freed, which hands them out again as
// fresh pages that fault in one by one; a kept block is memory the process has touched already.
// The model's arenas and the name tables take their blocks from here and give them back.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <mutex>
#include <new>

#include "platform/fork_safe_mutex.h"

namespace telvo::base {

class KeptMemory {
  public:
    // The sizes kept: powers of two in this range.
    static constexpr std::size_t smallestBlock = 4096;
    static constexpr std::size_t largestBlock = std::size_t{4} << 20;
    // The most bytes kept at once.
    static constexpr std::size_t largestTotal = std::size_t{32} << 20;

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

    // A block of `size` bytes: a kept one when there is one, else one from ::operator new.
    void* allocate(std::size_t size) {
        if (const std::size_t k = classOf(size); k != classCount) {
            const std::lock_guard lock(mutex_);
            if (Link* const link = heads_[k]; link != nullptr) {
                heads_[k] = link->next;
                total_ -= size;
                return link;
            }
        }
        return ::operator new(size);
    }

    // Keeps a block of `size` bytes from allocate while there is room, or deletes it.
    void deallocate(void* block, std::size_t size) noexcept {
        if (const std::size_t k = classOf(size); k != classCount) {
            const std::lock_guard lock(mutex_);
            if (!closed_ && size <= largestTotal - total_) {
                heads_[k] = ::new (block) Link{heads_[k]};
                total_ += size;
                return;
            }
        }
        ::operator delete(block);
    }

    // Gives every kept block back to the heap.
    void release() noexcept {
        const std::lock_guard lock(mutex_);
        releaseLocked();
    }

  private:
    struct Link {
        Link* next;
    };

    static constexpr int firstClass = std::countr_zero(smallestBlock);
    static constexpr std::size_t classCount = std::countr_zero(largestBlock) - firstClass + 1;

    // The index of a size that is kept, or classCount.
    static std::size_t classOf(std::size_t size) noexcept {
        if (!std::has_single_bit(size) || size < smallestBlock || size > largestBlock) {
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
        total_ = 0;
    }

    // Imports may run at the same time, and the host may fork meanwhile.
    platform::ForkSafeMutex mutex_;
    std::array<Link*, classCount> heads_{};
    std::size_t total_ = 0;
    bool closed_ = false;
};

// The module's store, made on first use: not every build's mutex can be made before the program
// runs.
inline KeptMemory& keptMemory() {
    static KeptMemory store;
    return store;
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

}  // namespace telvo::base
