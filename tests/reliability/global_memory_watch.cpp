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

// The mangled names of telvo::platform::globalAlloc, globalReAlloc, globalLock and globalFree.
extern "C" {
void* __real__ZN5telvo8platform11globalAllocEjm(unsigned flags, std::size_t bytes);
void* __real__ZN5telvo8platform13globalReAllocEPvmj(void* block, std::size_t bytes, unsigned flags);
void* __real__ZN5telvo8platform10globalLockEPv(void* block);
void __real__ZN5telvo8platform10globalFreeEPv(void* block);

void* __wrap__ZN5telvo8platform11globalAllocEjm(unsigned flags, std::size_t bytes) {
    const InsideCall inside;
    ++calls;
    void* block = __real__ZN5telvo8platform11globalAllocEjm(flags, bytes);
    if (block != nullptr) {
        ++liveBlocks;
    }
    return block;
}

void* __wrap__ZN5telvo8platform13globalReAllocEPvmj(void* block, std::size_t bytes,
                                                    unsigned flags) {
    const InsideCall inside;
    ++calls;
    return __real__ZN5telvo8platform13globalReAllocEPvmj(block, bytes, flags);
}

void* __wrap__ZN5telvo8platform10globalLockEPv(void* block) {
    const InsideCall inside;
    ++calls;
    return __real__ZN5telvo8platform10globalLockEPv(block);
}

void __wrap__ZN5telvo8platform10globalFreeEPv(void* block) {
    const InsideCall inside;
    if (block != nullptr) {
        --liveBlocks;
    }
    __real__ZN5telvo8platform10globalFreeEPv(block);
}
}
