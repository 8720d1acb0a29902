// The host memory API of the portable module, under the Win32 names and signatures.
#include "platform/portable/global_memory.h"
#include "telvo/telvo17_css.h"

extern "C" {

// Goes straight to the registry and so skips the globalMemoryCallFails() check in globalAlloc:
// simulated failures do not affect a block the host asks for here.
TELVO_API void* GlobalAlloc(unsigned int flags, size_t bytes) {
    return telvo::platform::portable::allocBlock(flags, bytes);
}

TELVO_API void* GlobalReAlloc(void* block, size_t bytes, unsigned int flags) {
    return telvo::platform::portable::reallocBlock(block, bytes, flags);
}

TELVO_API void* GlobalLock(void* block) {
    return telvo::platform::portable::lockBlock(block);
}

TELVO_API int GlobalUnlock(void* block) {
    // A block locked twice gives 1, then 0; an unknown handle or a block with no lock also gives
    // 0.
    return telvo::platform::portable::unlockBlock(block) ? 1 : 0;
}

TELVO_API size_t GlobalSize(void* block) {
    return telvo::platform::portable::blockSize(block);
}

TELVO_API void* GlobalFree(void* block) {
    return telvo::platform::portable::freeBlock(block);
}
}
