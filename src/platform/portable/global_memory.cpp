#include "platform/portable/global_memory.h"

#include <mutex>
#include <unordered_set>

#include "platform/fault_injection.h"
#include "platform/platform.h"
#include "platform/portable/block_storage.h"

// A handle is the address of a control block that the registry knows; any other value is
// refused the way the real API refuses a stale handle. Data lives in its own area, so that a
// reallocation may move it while the handle stays the same.
namespace telvo::platform::portable {
namespace {

struct ControlBlock {
    std::size_t size = 0;
    unsigned lockCount = 0;
    BlockStorage data;
};

struct Registry {
    std::mutex mutex;
    std::unordered_set<ControlBlock*> live;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

ControlBlock* find(void* block) {
    auto* control = static_cast<ControlBlock*>(block);
    return registry().live.contains(control) ? control : nullptr;
}

}  // namespace

void* allocBlock(unsigned flags, std::size_t bytes) {
    auto* control = new (std::nothrow) ControlBlock;
    if (control == nullptr) {
        return nullptr;
    }
    control->size = bytes;
    if (!control->data.allocate(bytes, (flags & gmemZeroInit) != 0)) {
        delete control;
        return nullptr;
    }
    std::lock_guard lock(registry().mutex);
    try {
        registry().live.insert(control);
    } catch (...) {
        delete control;
        return nullptr;
    }
    return control;
}

void* reallocBlock(void* block, std::size_t bytes, unsigned flags) {
    std::lock_guard lock(registry().mutex);
    ControlBlock* control = find(block);
    if (control == nullptr) {
        return nullptr;
    }
    if (!control->data.resize(control->size, bytes, (flags & gmemZeroInit) != 0)) {
        return nullptr;
    }
    control->size = bytes;
    return control;
}

void* lockBlock(void* block) {
    std::lock_guard lock(registry().mutex);
    ControlBlock* control = find(block);
    if (control == nullptr || control->size == 0) {
        return nullptr;
    }
    ++control->lockCount;
    return control->data.data();
}

bool unlockBlock(void* block) {
    std::lock_guard lock(registry().mutex);
    ControlBlock* control = find(block);
    if (control == nullptr || control->lockCount == 0) {
        return false;
    }
    --control->lockCount;
    return control->lockCount != 0;
}

std::size_t blockSize(void* block) {
    std::lock_guard lock(registry().mutex);
    ControlBlock* control = find(block);
    return control == nullptr ? 0 : control->size;
}

void* freeBlock(void* block) {
    std::lock_guard lock(registry().mutex);
    ControlBlock* control = find(block);
    if (control == nullptr) {
        return block;
    }
    registry().live.erase(control);
    delete control;
    return nullptr;
}

}  // namespace telvo::platform::portable

namespace telvo::platform {

GlobalHandle globalAlloc(unsigned flags, std::size_t bytes) {
    return globalMemoryCallFails() ? nullptr : portable::allocBlock(flags, bytes);
}

GlobalHandle globalReAlloc(GlobalHandle block, std::size_t bytes, unsigned flags) {
    return globalMemoryCallFails() ? nullptr : portable::reallocBlock(block, bytes, flags);
}

void* globalLock(GlobalHandle block) {
    return globalMemoryCallFails() ? nullptr : portable::lockBlock(block);
}

void globalUnlock(GlobalHandle block) {
    portable::unlockBlock(block);
}

std::size_t globalSize(GlobalHandle block) {
    return portable::blockSize(block);
}

void globalFree(GlobalHandle block) {
    portable::freeBlock(block);
}

}  // namespace telvo::platform
