#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <limits>
#include <new>

#include "platform/platform.h"
#include "platform/portable/huge_pages.h"

namespace telvo::platform {

#ifdef TELVO_FAULT_INJECTION

// The test variant takes the blocks from the heap, so that the heap fault sweep fails each of
// them in turn and counts them among the live allocations.
void* allocateLargeBlock(std::size_t bytes) {
    return ::operator new(bytes);
}

void freeLargeBlock(void* block, std::size_t) noexcept {
    ::operator delete(block);
}

#else

void* allocateLargeBlock(std::size_t bytes) {
    void* const block = portable::mapPages(bytes);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void freeLargeBlock(void* block, std::size_t bytes) noexcept {
    if (block != nullptr) {
        munmap(block, portable::mappingLength(bytes));
    }
}

#endif

}  // namespace telvo::platform
