#include "platform/portable/global_memory.h"

#include <cstdint>
#include <limits>
#include <mutex>
#include <new>
#include <vector>

#include "platform/fault_injection.h"
#include "platform/fork_safe_mutex.h"
#include "platform/platform.h"
#include "platform/portable/block_storage.h"

// A handle names a slot of the registry and the generation of that slot, packed into the
// pointer-sized value: the low bits number the slot from 1, the high bits are the generation,
// never 0. Freeing a block moves its slot's generation on, so that the handle it had is refused
// from then on as the real API refuses a stale handle, and any value the registry did not give
// out is refused too. Freed slots queue, and the table grows rather than give one out while
// fewer than `reuseDelay` wait: a handle can name a block again only after at least that many
// frees for every generation a slot has.
// Data lives in its own area, so that a reallocation may move it while the handle stays the same.
namespace telvo::platform::portable {
namespace {

struct ControlBlock {
    std::size_t size = 0;
    unsigned lockCount = 0;
    BlockStorage data;
};

constexpr unsigned handleBits = std::numeric_limits<std::uintptr_t>::digits;
constexpr unsigned indexBits = handleBits >= 64 ? 32 : 20;
constexpr std::uintptr_t indexMask = (std::uintptr_t{1} << indexBits) - 1;
constexpr std::uintptr_t generationMask = std::numeric_limits<std::uintptr_t>::max() >> indexBits;
constexpr std::size_t reuseDelay = 1024;
constexpr std::size_t noSlot = std::numeric_limits<std::size_t>::max();

struct Slot {
    ControlBlock* control = nullptr;
    std::uintptr_t generation = 1;
    // The next slot of the free list while this one is free.
    std::size_t nextFree = noSlot;
};

// The slots, and the free ones as a queue: freed at the tail, given out again from the head.
struct Registry {
    ForkSafeMutex mutex;
    std::vector<Slot> slots;
    std::size_t freeHead = noSlot;
    std::size_t freeTail = noSlot;
    std::size_t freeCount = 0;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

void* handleOf(std::size_t index, std::uintptr_t generation) {
    return reinterpret_cast<void*>((generation << indexBits) | (index + 1));
}

// The slot of a live block's handle, or nullptr.
Slot* find(void* block) {
    const auto value = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t number = value & indexMask;
    Registry& r = registry();
    if (number == 0 || number > r.slots.size()) {
        return nullptr;
    }
    Slot& slot = r.slots[number - 1];
    return slot.control != nullptr && slot.generation == value >> indexBits ? &slot : nullptr;
}

ControlBlock* findControl(void* block) {
    Slot* slot = find(block);
    return slot == nullptr ? nullptr : slot->control;
}

std::size_t takeFreeSlot(Registry& r) {
    const std::size_t index = r.freeHead;
    r.freeHead = r.slots[index].nextFree;
    if (r.freeHead == noSlot) {
        r.freeTail = noSlot;
    }
    --r.freeCount;
    r.slots[index].nextFree = noSlot;
    return index;
}

// A new slot while fewer than `reuseDelay` are free and the table can grow, else the free slot
// that waited longest; noSlot when there is neither.
std::size_t takeSlot(Registry& r) {
    if (r.freeCount < reuseDelay && r.slots.size() < indexMask) {
        try {
            r.slots.emplace_back();
            return r.slots.size() - 1;
        } catch (const std::bad_alloc&) {
            // A free slot, when there is one, serves instead.
        }
    }
    return r.freeCount == 0 ? noSlot : takeFreeSlot(r);
}

void releaseSlot(Registry& r, Slot& slot) {
    slot.control = nullptr;
    slot.generation = slot.generation == generationMask ? 1 : slot.generation + 1;
    const auto index = static_cast<std::size_t>(&slot - r.slots.data());
    if (r.freeTail == noSlot) {
        r.freeHead = index;
    } else {
        r.slots[r.freeTail].nextFree = index;
    }
    r.freeTail = index;
    ++r.freeCount;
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
    Registry& r = registry();
    std::unique_lock lock(r.mutex);
    const std::size_t index = takeSlot(r);
    if (index == noSlot) {
        lock.unlock();
        delete control;
        return nullptr;
    }
    Slot& slot = r.slots[index];
    slot.control = control;
    return handleOf(index, slot.generation);
}

void* reallocBlock(void* block, std::size_t bytes, unsigned flags) {
    std::lock_guard lock(registry().mutex);
    ControlBlock* control = findControl(block);
    if (control == nullptr) {
        return nullptr;
    }
    if (!control->data.resize(control->size, bytes, (flags & gmemZeroInit) != 0)) {
        return nullptr;
    }
    control->size = bytes;
    return block;
}

void* lockBlock(void* block) {
    std::lock_guard lock(registry().mutex);
    ControlBlock* control = findControl(block);
    if (control == nullptr || control->size == 0) {
        return nullptr;
    }
    ++control->lockCount;
    return control->data.data();
}

bool unlockBlock(void* block) {
    std::lock_guard lock(registry().mutex);
    ControlBlock* control = findControl(block);
    if (control == nullptr || control->lockCount == 0) {
        return false;
    }
    --control->lockCount;
    return control->lockCount != 0;
}

std::size_t blockSize(void* block) {
    std::lock_guard lock(registry().mutex);
    const ControlBlock* control = findControl(block);
    return control == nullptr ? 0 : control->size;
}

void* freeBlock(void* block) {
    Registry& r = registry();
    ControlBlock* control = nullptr;
    {
        std::lock_guard lock(r.mutex);
        Slot* slot = find(block);
        if (slot == nullptr) {
            return block;
        }
        control = slot->control;
        releaseSlot(r, *slot);
    }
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
