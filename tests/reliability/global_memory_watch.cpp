// Link-time wrappers (ld --wrap) around the platform layer's global memory calls: they mark
// the calling thread as inside a call and count the blocks that are live.
#include <atomic>
#include <cstddef>

#include "fault_switches.h"

namespace telvo::test {
namespace {

std::atomic<std::int64_t> liveBlocks{0};
std::atomic<std::uint64_t> calls{0};
thread_local int callDepth = 0;

struct InsideCall {
    InsideCall() { ++callDepth; }
    InsideCall(const InsideCall&) = delete;
    InsideCall& operator=(const InsideCall&) = delete;
    ~InsideCall() { --callDepth; }
};

}  // namespace

std::uint64_t globalMemoryCalls() {
    return calls.load();
}

std::int64_t liveGlobalBlocks() {
    return liveBlocks.load();
}

bool insideGlobalMemoryCall() {
    return callDepth != 0;
}

}  // namespace telvo::test

using telvo::test::calls;
using telvo::test::InsideCall;
using telvo::test::liveBlocks;

// The mangled names of telvo::platform::globalAlloc, globalReAlloc, globalLock and globalFree;
// size_t is unsigned long on Linux, unsigned long long on 64-bit and unsigned int on 32-bit
// Windows. The CMake list of wrapped symbols names the same.
#if defined(_WIN64)
#define TELVO_GLOBAL_ALLOC _ZN5telvo8platform11globalAllocEjy
#define TELVO_GLOBAL_REALLOC _ZN5telvo8platform13globalReAllocEPvyj
#elif defined(_WIN32)
#define TELVO_GLOBAL_ALLOC _ZN5telvo8platform11globalAllocEjj
#define TELVO_GLOBAL_REALLOC _ZN5telvo8platform13globalReAllocEPvjj
#else
#define TELVO_GLOBAL_ALLOC _ZN5telvo8platform11globalAllocEjm
#define TELVO_GLOBAL_REALLOC _ZN5telvo8platform13globalReAllocEPvmj
#endif
#define TELVO_GLOBAL_LOCK _ZN5telvo8platform10globalLockEPv
#define TELVO_GLOBAL_FREE _ZN5telvo8platform10globalFreeEPv
#define TELVO_JOIN(a, b) TELVO_JOIN_(a, b)
#define TELVO_JOIN_(a, b) a##b
#define TELVO_REAL(name) TELVO_JOIN(__real_, name)
#define TELVO_WRAP(name) TELVO_JOIN(__wrap_, name)

extern "C" {
void* TELVO_REAL(TELVO_GLOBAL_ALLOC)(unsigned flags, std::size_t bytes);
void* TELVO_REAL(TELVO_GLOBAL_REALLOC)(void* block, std::size_t bytes, unsigned flags);
void* TELVO_REAL(TELVO_GLOBAL_LOCK)(void* block);
void TELVO_REAL(TELVO_GLOBAL_FREE)(void* block);

void* TELVO_WRAP(TELVO_GLOBAL_ALLOC)(unsigned flags, std::size_t bytes) {
    const InsideCall inside;
    ++calls;
    void* block = TELVO_REAL(TELVO_GLOBAL_ALLOC)(flags, bytes);
    if (block != nullptr) {
        ++liveBlocks;
    }
    return block;
}

void* TELVO_WRAP(TELVO_GLOBAL_REALLOC)(void* block, std::size_t bytes, unsigned flags) {
    const InsideCall inside;
    ++calls;
    return TELVO_REAL(TELVO_GLOBAL_REALLOC)(block, bytes, flags);
}

void* TELVO_WRAP(TELVO_GLOBAL_LOCK)(void* block) {
    const InsideCall inside;
    ++calls;
    return TELVO_REAL(TELVO_GLOBAL_LOCK)(block);
}

void TELVO_WRAP(TELVO_GLOBAL_FREE)(void* block) {
    const InsideCall inside;
    if (block != nullptr) {
        --liveBlocks;
    }
    TELVO_REAL(TELVO_GLOBAL_FREE)(block);
}
}
