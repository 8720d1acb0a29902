// The global allocation functions of the fault-injection test program. Every form of operator
// new counts as one allocation; the nothrow forms turn the chosen failure into a null result.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#ifdef _WIN32
#include <malloc.h>
#endif

#include "fault_switches.h"

namespace telvo::test {
namespace {

// Replaces the program's global operator new and delete so that one chosen heap allocation fails
// and the balance of live ones can be read. The new forms end in allocate, which consults the
// countdown before it takes memory, and the delete forms end in release. Threads share this state,
// hence the atomics. A caller arms the switch, runs its code, reads what happened and only then
// disarms, because setting the switch also clears the record of the last failure.
std::atomic<std::uint64_t> allocationsUntilFailure{0};
std::atomic<bool> failureThrown{false};
std::atomic<bool> failureInsideGlobalCall{false};
std::atomic<std::int64_t> liveAllocations{0};

// Counts down by one per allocation and picks the one that takes the counter from 1 to 0. Armed
// with 3, the calls see 3, 2 and 1, and the third fails; the counter then rests at 0, so later
// allocations succeed. A failed exchange reloads left, so two threads cannot both claim the same
// step.
bool thisAllocationFails() {
    std::uint64_t left = allocationsUntilFailure.load(std::memory_order_relaxed);
    while (left != 0) {
        if (allocationsUntilFailure.compare_exchange_weak(left, left - 1)) {
            return left == 1;
        }
    }
    return false;
}

void* allocate(std::size_t size, std::size_t alignment) {
    if (thisAllocationFails()) {
        // Asked here because the answer belongs to the calling thread and is gone once the
        // exception has unwound the global memory call.
        failureInsideGlobalCall = insideGlobalMemoryCall();
        failureThrown = true;
        throw std::bad_alloc();
    }
#ifdef _WIN32
    // The C library of Windows has no aligned_alloc; its aligned blocks have their own free,
    // so every block comes from there.
    void* memory = _aligned_malloc(size == 0 ? 1 : size, alignment);
#else
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    // Both branches give blocks that std::free accepts, so release needs no alignment. Size 100 at
    // alignment 64 rounds to 128; size 0 rounds to 0 and is raised to 64, since a zero request may
    // yield null and would look like exhaustion.
    void* memory = alignment <= alignof(std::max_align_t)
                       ? std::malloc(size == 0 ? 1 : size)
                       : std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded);
#endif
    // Real exhaustion leaves failureThrown unset, so it is not mistaken for the injected failure.
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    liveAllocations.fetch_add(1, std::memory_order_relaxed);
    return memory;
}

// An injected failure still sets failureThrown, although the caller sees only null.
void* allocateOrNull(std::size_t size, std::size_t alignment) noexcept {
    try {
        return allocate(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void release(void* memory) noexcept {
    // Deleting null is legal and was never counted, so it must not lower the balance.
    if (memory != nullptr) {
        liveAllocations.fetch_sub(1, std::memory_order_relaxed);
#ifdef _WIN32
        _aligned_free(memory);
#else
        std::free(memory);
#endif
    }
}

constexpr std::size_t plain = alignof(std::max_align_t);

}  // namespace

void failHeapAllocationAt(std::uint64_t n) {
    // Both flags are cleared before the counter is armed; the other way round, another thread
    // could hit the failure at once and have its record wiped.
    failureThrown = false;
    failureInsideGlobalCall = false;
    allocationsUntilFailure = n;
}

bool heapFailureThrown() {
    return failureThrown;
}

bool heapFailureInsideGlobalMemoryCall() {
    return failureInsideGlobalCall;
}

// Useful as a difference between two moments, since the total includes whatever the rest of the
// program holds.
std::int64_t liveHeapAllocations() {
    return liveAllocations.load();
}

}  // namespace telvo::test

using telvo::test::allocate;
using telvo::test::allocateOrNull;
using telvo::test::plain;
using telvo::test::release;

void* operator new(std::size_t size) {
    return allocate(size, plain);
}
void* operator new[](std::size_t size) {
    return allocate(size, plain);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull(size, plain);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull(size, plain);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocateOrNull(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocateOrNull(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* memory) noexcept {
    release(memory);
}
void operator delete[](void* memory) noexcept {
    release(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    release(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    release(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    release(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    release(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    release(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    release(memory);
}
// The nothrow delete forms run when a constructor throws after a nothrow new; without them that
// block would stay in the balance.
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    release(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    release(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    release(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    release(memory);
}
