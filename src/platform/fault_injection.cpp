/*
 * Keeps one atomic countdown that each counted call lowers by one until it rests at 0.
 */
#include "platform/fault_injection.h"

#include <atomic>

namespace telvo::platform {
namespace {

std::atomic<std::uint64_t> callsUntilFailure{0};

}  // namespace

void failGlobalMemoryCallAt(std::uint64_t n) {
    callsUntilFailure.store(n);
}

bool globalMemoryCallFails() {
    std::uint64_t left = callsUntilFailure.load(std::memory_order_relaxed);
    while (left != 0) {
        // From 3, successive calls take 3, 2 and 1, and only the last fails. A lost exchange
        // reloads the count and retries, so concurrent calls never share a number.
        if (callsUntilFailure.compare_exchange_weak(left, left - 1)) {
            return left == 1;
        }
    }
    return false;
}

}  // namespace telvo::platform
