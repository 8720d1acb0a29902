#include "platform/portable/block_storage.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <utility>

#include "platform/fork_safe_mutex.h"
#include "platform/platform.h"
#include "platform/portable/huge_pages.h"

namespace telvo::platform::portable {
namespace {

// From this size on an area is a mapping; below it the system calls would cost more than the
// copies they save.
constexpr std::size_t mappingThreshold = 32 * 1024;

// The bytes of a mapping past the block's size are poisoned, so that an address-sanitizer
// build reports an overrun there as it would on the heap. The shadow describes addresses, not
// pages: it is cleared before the pages move or go.
void poisonTail(unsigned char* data, std::size_t bytes, std::size_t mapped) {
    ASAN_POISON_MEMORY_REGION(data + bytes, mapped - bytes);
}

void unpoison(unsigned char* data, std::size_t mapped) {
    ASAN_UNPOISON_MEMORY_REGION(data, mapped);
}

// The most of a mapping kept for reuse once its block is freed: the result block of a sheet of
// ordinary size, and the start of a larger one; with the kept store's blocks within
// base::keptMemoryBound. One whole huge page: a spare that ends inside one splits it, and the
// block that grows from the spare then faults the rest of that page in 4 KiB at a time.
constexpr std::size_t largestSpare = hugePage;

// The start of the last large mapping freed, kept for the next large block as the C heap keeps
// what is freed: a host that imports one sheet after another then fills pages it already has,
// instead of having the system fault in and clear fresh ones for every result block.
class SpareMapping {
  public:
    SpareMapping() = default;
    SpareMapping(const SpareMapping&) = delete;
    SpareMapping& operator=(const SpareMapping&) = delete;
    // The module may be unloaded while the process goes on.
    ~SpareMapping() {
        const auto [data, length] = take();
        if (data != nullptr) {
            munmap(data, length);
        }
    }

    std::size_t size() {
        std::lock_guard lock(mutex_);
        return length_;
    }

    // The spare, or {nullptr, 0}; it is no longer kept.
    std::pair<unsigned char*, std::size_t> take() {
        std::lock_guard lock(mutex_);
        auto spare = std::pair{data_, length_};
        data_ = nullptr;
        length_ = 0;
        if (spare.first != nullptr) {
            unpoison(spare.first, spare.second);
        }
        return spare;
    }

    // Keeps the larger of the mapping given, cut to largestSpare, and the spare, and unmaps the
    // other.
    void give(unsigned char* data, std::size_t length) {
        if (length > largestSpare) {
            unpoison(data + largestSpare, length - largestSpare);
            munmap(data + largestSpare, length - largestSpare);
            length = largestSpare;
        }
        {
            std::lock_guard lock(mutex_);
            if (length > length_) {
                std::swap(data, data_);
                std::swap(length, length_);
                // A use of the freed block is reported as one of freed heap memory would be.
                ASAN_POISON_MEMORY_REGION(data_, length_);
            }
        }
        if (data != nullptr) {
            unpoison(data, length);
            munmap(data, length);
        }
    }

  private:
    ForkSafeMutex mutex_;
    unsigned char* data_ = nullptr;
    std::size_t length_ = 0;
};

// Made on first use, not before the program runs: its lock joins the locks held across fork.
SpareMapping& spareMapping() {
    static SpareMapping spare;
    return spare;
}

// The mapping of `mapped` bytes at `data` grown to `length`, its pages moved rather than copied;
// MAP_FAILED, with the mapping as it was, on failure. From a huge page on it starts at a huge
// page's boundary, in place when it does already and the pages behind it are free, else moved
// to a place reserved for it there, so that the pages it gains are huge ones.
void* grow(unsigned char* data, std::size_t mapped, std::size_t length) {
    if (length < hugePage) {
        return mremap(data, mapped, length, MREMAP_MAYMOVE);
    }
    void* moved = MAP_FAILED;
    if ((reinterpret_cast<std::uintptr_t>(data) & (hugePage - 1)) == 0) {
        moved = mremap(data, mapped, length, 0);
    }
    if (moved == MAP_FAILED) {
        if (void* const place = mapPages(length); place != nullptr) {
            moved = mremap(data, mapped, length, MREMAP_MAYMOVE | MREMAP_FIXED, place);
            if (moved == MAP_FAILED) {
                munmap(place, length);
            }
        }
    }
    if (moved == MAP_FAILED) {
        moved = mremap(data, mapped, length, MREMAP_MAYMOVE);
    }
    if (moved != MAP_FAILED) {
        adviseHugePages(moved, length);
    }
    return moved;
}

}  // namespace

BlockStorage::~BlockStorage() {
    release();
}

void BlockStorage::release() {
    if (mapped_ != 0) {
        spareMapping().give(data_, mapped_);
    } else {
        std::free(data_);
    }
    data_ = nullptr;
    mapped_ = 0;
}

bool BlockStorage::allocate(std::size_t bytes, bool zero) {
    release();
    if (bytes < mappingThreshold) {
        const std::size_t length = std::max<std::size_t>(bytes, 1);
        data_ = static_cast<unsigned char*>(zero ? std::calloc(length, 1) : std::malloc(length));
        return data_ != nullptr;
    }
    if (const auto [spare, length] = spareMapping().take(); spare != nullptr) {
        data_ = spare;
        mapped_ = length;
        poisonTail(data_, 0, mapped_);
        if (resize(0, bytes, zero)) {
            return true;
        }
        release();
    }
    const std::size_t length = mappingLength(bytes);
    if (length == 0) {
        return false;
    }
    void* mapping = mapPages(length);
    if (mapping == nullptr) {
        return false;
    }
    data_ = static_cast<unsigned char*>(mapping);
    mapped_ = length;
    poisonTail(data_, bytes, mapped_);
    return true;
}

bool BlockStorage::resize(std::size_t oldBytes, std::size_t bytes, bool zero) {
    const bool toMapping = bytes >= mappingThreshold;
    if (toMapping != (mapped_ != 0)) {
        BlockStorage moved;
        if (!moved.allocate(bytes, zero)) {
            return false;
        }
        std::memcpy(moved.data_, data_, std::min(oldBytes, bytes));
        std::swap(data_, moved.data_);
        std::swap(mapped_, moved.mapped_);
        return true;
    }
    if (!toMapping) {
        auto* grown =
            static_cast<unsigned char*>(std::realloc(data_, std::max<std::size_t>(bytes, 1)));
        if (grown == nullptr) {
            return false;
        }
        data_ = grown;
        if (zero && bytes > oldBytes) {
            std::memset(data_ + oldBytes, 0, bytes - oldBytes);
        }
        return true;
    }
    const std::size_t length = bytes > oldBytes ? mappingLength(bytes) : pageLength(bytes);
    if (length == 0) {
        return false;
    }
    unpoison(data_, mapped_);
    // Pages added to the mapping arrive zeroed; those it has may hold bytes past the old size,
    // left there when the block shrank or by the block the spare was made for.
    if (zero && bytes > oldBytes) {
        std::memset(data_ + oldBytes, 0, std::min(bytes, mapped_) - oldBytes);
    }
    // A growing block keeps the pages it has, so that one made from the spare grows into them;
    // a shrinking one gives back what it no longer covers.
    const bool keep = length == mapped_ || (length < mapped_ && bytes > oldBytes);
    void* moved = keep               ? data_
                  : length > mapped_ ? grow(data_, mapped_, length)
                                     : mremap(data_, mapped_, length, MREMAP_MAYMOVE);
    if (moved == MAP_FAILED) {
        poisonTail(data_, oldBytes, mapped_);
        return false;
    }
    data_ = static_cast<unsigned char*>(moved);
    mapped_ = keep ? mapped_ : length;
    poisonTail(data_, bytes, mapped_);
    return true;
}

}  // namespace telvo::platform::portable

namespace telvo::platform {

std::size_t keptGlobalMemory() noexcept {
    return portable::spareMapping().size();
}

}  // namespace telvo::platform
