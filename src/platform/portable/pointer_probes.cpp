#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/platform.h"

// Probes read and write through the kernel on the own process, which reports an unmapped or
// protected page as an error instead of a fault. Only one byte of every page is touched, as the
// Win32 probes do; a write probe writes back the byte it read.
namespace telvo::platform {
namespace {

// Addresses below this lie in the never-mapped low area, as on Windows.
constexpr std::uintptr_t lowestValidAddress = 0x10000;

std::uintptr_t pageSize() {
    static const auto size = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    return size;
}

bool copyFromSelf(const void* address, void* into, std::size_t bytes) {
    iovec local{into, bytes};
    iovec remote{const_cast<void*>(address), bytes};
    return process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(bytes);
}

bool copyToSelf(void* address, const void* from, std::size_t bytes) {
    iovec local{const_cast<void*>(from), bytes};
    iovec remote{address, bytes};
    return process_vm_writev(getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(bytes);
}

bool inRange(const void* address, std::size_t bytes) {
    auto start = reinterpret_cast<std::uintptr_t>(address);
    return start >= lowestValidAddress && bytes <= UINTPTR_MAX - start;
}

// Calls probe(byteAddress) for one byte in each page of [address, address + bytes).
template <typename Probe>
bool everyPage(const void* address, std::size_t bytes, Probe probe) {
    if (bytes == 0) {
        return true;
    }
    if (!inRange(address, bytes)) {
        return false;
    }
    auto at = reinterpret_cast<std::uintptr_t>(address);
    const std::uintptr_t last = at + bytes - 1;
    while (true) {
        if (!probe(reinterpret_cast<unsigned char*>(at))) {
            return false;
        }
        const std::uintptr_t nextPage = (at | (pageSize() - 1)) + 1;
        if (nextPage == 0 || nextPage > last) {
            return true;
        }
        at = nextPage;
    }
}

}  // namespace

bool isReadable(const void* address, std::size_t bytes) {
    return everyPage(address, bytes, [](unsigned char* byte) {
        unsigned char copy;
        return copyFromSelf(byte, &copy, 1);
    });
}

bool isWritable(void* address, std::size_t bytes) {
    return everyPage(address, bytes, [](unsigned char* byte) {
        unsigned char copy;
        return copyFromSelf(byte, &copy, 1) && copyToSelf(byte, &copy, 1);
    });
}

std::optional<std::size_t> readableStringLength(const char* text) {
    if (!inRange(text, 1)) {
        return std::nullopt;
    }
    auto at = reinterpret_cast<std::uintptr_t>(text);
    std::size_t length = 0;
    while (true) {
        if (!isReadable(reinterpret_cast<const void*>(at), 1)) {
            return std::nullopt;
        }
        const std::uintptr_t pageEnd = (at | (pageSize() - 1)) + 1;
        const std::size_t span = pageEnd - at;
        const auto* start = reinterpret_cast<const char*>(at);
        if (const void* zero = std::memchr(start, 0, span)) {
            return length + static_cast<std::size_t>(static_cast<const char*>(zero) - start);
        }
        length += span;
        at = pageEnd;
        if (at == 0) {
            return std::nullopt;
        }
    }
}

std::size_t wideStringLength(const void* text) {
    if (!inRange(text, 2)) {
        return 0;
    }
    auto at = reinterpret_cast<std::uintptr_t>(text);
    std::size_t units = 0;
    while (true) {
        if (!isReadable(reinterpret_cast<const void*>(at), 2)) {
            return 0;
        }
        // Whole units up to the end of the page, plus the one unit that may straddle it.
        const std::uintptr_t pageEnd = (at | (pageSize() - 1)) + 1;
        const std::size_t count = std::max<std::size_t>((pageEnd - at) / 2, 1);
        const auto* bytes = reinterpret_cast<const unsigned char*>(at);
        for (std::size_t i = 0; i < count; ++i) {
            if (bytes[2 * i] == 0 && bytes[2 * i + 1] == 0) {
                return units + i;
            }
        }
        units += count;
        at += 2 * count;
    }
}

}  // namespace telvo::platform
