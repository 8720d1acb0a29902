// Test switch: makes a chosen global memory call of the filter fail, so that every
// out-of-memory path can be driven from a test. Only the test variant of the platform library
// (built with TELVO_FAULT_INJECTION) has it; in the module no call fails on purpose.
#pragma once

#include <cstdint>

namespace telvo::platform {

#ifdef TELVO_FAULT_INJECTION

// The n-th allocating, growing or locking call from now on fails (1 is the next call); 0 turns
// the switch off. Calls the host makes through the exported memory API are not counted.
void failGlobalMemoryCallAt(std::uint64_t n);

// Counts one call; true when this call is the one to fail.
bool globalMemoryCallFails();

#else

// Evaluated while compiling, so the module holds neither the switch nor a call to it.
consteval bool globalMemoryCallFails() {
    return false;
}

#endif

}  // namespace telvo::platform
