// Test switch: makes a chosen global memory call of the filter fail, so that every
// out-of-memory path can be driven from a test. Off unless a test turns it on.
#pragma once

#include <cstdint>

namespace telvo::platform {

// The n-th allocating, growing or locking call from now on fails (1 is the next call); 0 turns
// the switch off. Calls the host makes through the exported memory API are not counted.
void failGlobalMemoryCallAt(std::uint64_t n);

// Counts one call; true when this call is the one to fail.
bool globalMemoryCallFails();

}  // namespace telvo::platform
