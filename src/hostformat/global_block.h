// Ownership of the global memory blocks the filter hands to the host, and scoped locks on them.
#pragma once

#include <cstddef>
#include <utility>

#include "base/filter_error.h"
#include "platform/platform.h"

namespace telvo::hostformat {

// Owns a movable block until release() hands it over; frees it otherwise.
class OwnedBlock {
  public:
    OwnedBlock() = default;
    OwnedBlock(const OwnedBlock&) = delete;
    OwnedBlock& operator=(const OwnedBlock&) = delete;
    OwnedBlock(OwnedBlock&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    OwnedBlock& operator=(OwnedBlock&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~OwnedBlock() {
        if (handle_ != nullptr) {
            platform::globalFree(handle_);
        }
    }

    // Allocates the block, or grows or shrinks it keeping its contents; bytes added are zero
    // unless `flags` leave out gmemZeroInit. Raises outOfGlobalMemory on failure, leaving the
    // block as it was.
    void resize(std::size_t bytes, unsigned flags = platform::gmemMoveableZeroInit) {
        platform::GlobalHandle resized = handle_ == nullptr
                                             ? platform::globalAlloc(flags, bytes)
                                             : platform::globalReAlloc(handle_, bytes, flags);
        if (resized == nullptr) {
            raise(FilterError::outOfGlobalMemory);
        }
        handle_ = resized;
    }

    platform::GlobalHandle get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    [[nodiscard]] platform::GlobalHandle release() { return std::exchange(handle_, nullptr); }

  private:
    platform::GlobalHandle handle_ = nullptr;
};

// Locks a block for the life of the object; raises the given code when the lock fails.
class BlockLock {
  public:
    BlockLock(platform::GlobalHandle handle, FilterError onFailure)
        : handle_(handle), data_(static_cast<std::byte*>(platform::globalLock(handle))) {
        if (data_ == nullptr) {
            raise(onFailure);
        }
    }
    BlockLock(const BlockLock&) = delete;
    BlockLock& operator=(const BlockLock&) = delete;
    ~BlockLock() { platform::globalUnlock(handle_); }

    std::byte* data() const { return data_; }

  private:
    platform::GlobalHandle handle_;
    std::byte* data_;
};

}  // namespace telvo::hostformat
