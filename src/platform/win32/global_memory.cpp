/*
 * Forwards global memory calls to the Win32 functions, with fault injection able to make
 * allocating, reallocating and locking return null.
 */
#include <windows.h>

#include "platform/fault_injection.h"
#include "platform/platform.h"

namespace telvo::platform {

GlobalHandle globalAlloc(unsigned flags, std::size_t bytes) {
    return globalMemoryCallFails() ? nullptr : ::GlobalAlloc(flags, bytes);
}

GlobalHandle globalReAlloc(GlobalHandle block, std::size_t bytes, unsigned flags) {
    // An injected failure skips the system call, so `block` stays valid and the caller still has
    // to free it.
    return globalMemoryCallFails() ? nullptr : ::GlobalReAlloc(block, bytes, flags);
}

void* globalLock(GlobalHandle block) {
    // A simulated failure leaves the lock count unchanged, so no globalUnlock is due.
    return globalMemoryCallFails() ? nullptr : ::GlobalLock(block);
}

void globalUnlock(GlobalHandle block) {
    ::GlobalUnlock(block);
}

std::size_t globalSize(GlobalHandle block) {
    return ::GlobalSize(block);
}

void globalFree(GlobalHandle block) {
    ::GlobalFree(block);
}

// The system's global memory keeps nothing of the module's.
std::size_t keptGlobalMemory() noexcept {
    return 0;
}

}  // namespace telvo::platform
