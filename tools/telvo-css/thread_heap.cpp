// The Windows tool's operator new and delete: every thread allocates from a heap of its own.
//
// The C runtime keeps one heap for the process, and each malloc and free takes that heap's lock.
// A converter of `-j` makes tens of thousands of small allocations for one sheet (the decoded
// records, their table or JSON), so that threads sharing that heap queue on its lock nearly all
// the time; under Wine every wait is a system call, and more jobs would take longer than one. A
// heap per thread has its own lock, which the thread that owns it finds free.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <new>

namespace {

// Each block starts with the heap it came from: a block may be freed on another thread than the
// one that made it (a converter's outcome is read and freed by the main thread). The header is
// as large as the heap's alignment, so that the block keeps it.
struct alignas(MEMORY_ALLOCATION_ALIGNMENT) Header {
    HANDLE heap;
};

// A thread's heap stays when the thread ends, since blocks made on it may still be in use; the
// tool runs at most one thread a job.
HANDLE threadHeap() noexcept {
    thread_local HANDLE heap = nullptr;
    if (heap == nullptr) {
        heap = HeapCreate(0, 0, 0);
        if (heap == nullptr) {
            heap = GetProcessHeap();
        }
    }
    return heap;
}

void* tryAllocate(std::size_t bytes) noexcept {
    if (bytes > SIZE_MAX - sizeof(Header)) {
        return nullptr;
    }
    const HANDLE heap = threadHeap();
    auto* header = static_cast<Header*>(HeapAlloc(heap, 0, sizeof(Header) + bytes));
    if (header == nullptr) {
        return nullptr;
    }
    header->heap = heap;
    return header + 1;
}

void* allocate(std::size_t bytes) {
    for (;;) {
        if (void* block = tryAllocate(bytes)) {
            return block;
        }
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void* allocate(std::size_t bytes, const std::nothrow_t&) noexcept {
    try {
        return allocate(bytes);
    } catch (...) {
        return nullptr;
    }
}

void release(void* block) noexcept {
    if (block != nullptr) {
        Header* header = static_cast<Header*>(block) - 1;
        HeapFree(header->heap, 0, header);
    }
}

}  // namespace

void* operator new(std::size_t bytes) {
    return allocate(bytes);
}
void* operator new[](std::size_t bytes) {
    return allocate(bytes);
}
void* operator new(std::size_t bytes, const std::nothrow_t& tag) noexcept {
    return allocate(bytes, tag);
}
void* operator new[](std::size_t bytes, const std::nothrow_t& tag) noexcept {
    return allocate(bytes, tag);
}
void operator delete(void* block) noexcept {
    release(block);
}
void operator delete[](void* block) noexcept {
    release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    release(block);
}
