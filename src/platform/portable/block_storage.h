// The data area of an emulated global memory block.
#pragma once

#include <cstddef>

namespace telvo::platform::portable {

// Small areas come from the C heap. Large ones are mappings of their own: growing one moves its
// pages instead of copying them, which is what a result block does many times as it fills, and
// the pages it gains arrive zeroed. The last large mapping freed is kept for the next large area.
class BlockStorage {
  public:
    BlockStorage() = default;
    BlockStorage(const BlockStorage&) = delete;
    BlockStorage& operator=(const BlockStorage&) = delete;
    ~BlockStorage();

    // Makes an area of at least one byte; false, with no area, when memory runs out.
    bool allocate(std::size_t bytes, bool zero);
    // Changes the size from `oldBytes` to `bytes`, keeping the contents that both sizes hold and
    // zeroing the bytes added when `zero` is set; false, with the area as it was, on failure.
    bool resize(std::size_t oldBytes, std::size_t bytes, bool zero);

    unsigned char* data() const { return data_; }

  private:
    void release();

    unsigned char* data_ = nullptr;
    // The length of the mapping, a whole number of pages; 0 for an area from the heap.
    std::size_t mapped_ = 0;
};

}  // namespace telvo::platform::portable
