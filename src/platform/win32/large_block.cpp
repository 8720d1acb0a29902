#include <new>

#include "platform/platform.h"

// The process heap gives a freed block of this size back to the system itself.
namespace telvo::platform {

void* allocateLargeBlock(std::size_t bytes) {
    return ::operator new(bytes);
}

void freeLargeBlock(void* block, std::size_t) noexcept {
    ::operator delete(block);
}

}  // namespace telvo::platform
