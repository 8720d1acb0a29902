#include "platform/portable/huge_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <limits>

namespace telvo::platform::portable {

std::size_t pageSize() noexcept {
    static const auto size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

std::size_t pageLength(std::size_t bytes) noexcept {
    const std::size_t page = pageSize();
    if (bytes > std::numeric_limits<std::size_t>::max() - (page - 1)) {
        return 0;
    }
    return (bytes + page - 1) & ~(page - 1);
}

std::size_t mappingLength(std::size_t bytes) noexcept {
    const std::size_t length = pageLength(bytes);
    if (length < hugePage / 2 ||
        length > std::numeric_limits<std::size_t>::max() - (hugePage - 1)) {
        return length;
    }
    return (length + hugePage - 1) & ~(hugePage - 1);
}

void adviseHugePages(void* data, std::size_t length) noexcept {
#ifdef MADV_HUGEPAGE
    if (length >= hugePage) {
        // Only advice: without huge pages the mapping faults in a page at a time.
        madvise(data, length, MADV_HUGEPAGE);
    }
#else
    (void)data;
    (void)length;
#endif
}

void* mapPages(std::size_t bytes) noexcept {
    const std::size_t length = mappingLength(bytes);
    if (length == 0) {
        return nullptr;
    }
    // A huge page can only back an aligned range: a large mapping is made a huge page longer and
    // cut down to the aligned part.
    const bool huge =
        length >= hugePage && length <= std::numeric_limits<std::size_t>::max() - hugePage;
    const std::size_t mapped = huge ? length + hugePage : length;
    void* const mapping =
        mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) {
        return nullptr;
    }
    if (!huge) {
        return mapping;
    }
    auto* const start = static_cast<unsigned char*>(mapping);
    const std::size_t head = (0 - reinterpret_cast<std::uintptr_t>(start)) & (hugePage - 1);
    if (head != 0) {
        munmap(start, head);
    }
    if (const std::size_t tail = hugePage - head; tail != 0) {
        munmap(start + head + length, tail);
    }
    adviseHugePages(start + head, length);
    return start + head;
}

}  // namespace telvo::platform::portable
