// Switches of the fault-injection test program: an allocator that throws at a chosen
// allocation, and a watch on the global memory calls the filter makes.
#pragma once

#include <cstdint>

namespace telvo::test {

// The n-th heap allocation from now on throws std::bad_alloc (1 is the next one); 0 turns the
// switch off and forgets the last failure.
void failHeapAllocationAt(std::uint64_t n);
// Whether the chosen allocation has been reached since the switch was set.
bool heapFailureThrown();
// Whether that allocation was made inside a global memory call (the emulated global memory
// takes its control blocks from the heap).
bool heapFailureInsideGlobalMemoryCall();
// Heap allocations made and not yet freed.
std::int64_t liveHeapAllocations();

// Global memory calls that can fail (allocating, growing, locking) made so far.
std::uint64_t globalMemoryCalls();
// Global memory blocks allocated and not yet freed.
std::int64_t liveGlobalBlocks();
// Whether the calling thread is inside a global memory call.
bool insideGlobalMemoryCall();

}  // namespace telvo::test
