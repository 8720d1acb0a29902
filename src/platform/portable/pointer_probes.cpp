#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/platform.h"

// Probes read and write through the kernel on the own process, which reports an unmapped or
// protected page as an error instead of a fault. Only one byte of every page is touched, as the
// Win32 probes do; a write probe writes back the byte it read. One call probes a run of pages:
// the kernel copies the one-byte pieces in order and stops at the first it cannot read.
namespace telvo::platform {
namespace {

// Addresses below this lie in the never-mapped low area, as on Windows.
constexpr std::uintptr_t lowestValidAddress = 0x10000;

// The most pages one call probes; the kernel takes up to 1024 pieces a call.
constexpr std::size_t largestRun = 1024;
// A string is probed in runs that start at this many pages and double: a short one costs one
// call, a long one a call for every few megabytes.
constexpr std::size_t firstStringRun = 16;

std::uintptr_t pageSize() {
    static const auto size = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    return size;
}

std::uintptr_t pageStart(std::uintptr_t at) {
    return at & ~(pageSize() - 1);
}

bool inRange(const void* address, std::size_t bytes) {
    auto start = reinterpret_cast<std::uintptr_t>(address);
    return start >= lowestValidAddress && bytes <= UINTPTR_MAX - start;
}

// How many pages, from the one holding `at` on and at most `pages` of them, can be read one
// after the other; `at` is the byte probed in the first. No run reaches past the address space.
std::size_t readablePages(std::uintptr_t at, std::size_t pages) {
    pages = std::min({pages, largestRun, (UINTPTR_MAX - pageStart(at)) / pageSize() + 1});
    std::array<iovec, largestRun> remote;
    std::array<unsigned char, largestRun> copies;
    for (std::size_t i = 0; i < pages; ++i) {
        const std::uintptr_t byte = i == 0 ? at : pageStart(at) + i * pageSize();
        remote[i] = {reinterpret_cast<void*>(byte), 1};
    }
    iovec local{copies.data(), pages};
    const ssize_t read = process_vm_readv(getpid(), &local, 1, remote.data(), pages, 0);
    return read < 0 ? 0 : static_cast<std::size_t>(read);
}

// The number of pages that [address, address + bytes) touches; at least one.
std::size_t pagesTouched(std::uintptr_t at, std::size_t bytes) {
    return (pageStart(at + (bytes == 0 ? 0 : bytes - 1)) - pageStart(at)) / pageSize() + 1;
}

bool writeBack(unsigned char* byte) {
    unsigned char copy = 0;
    iovec local{&copy, 1};
    iovec remote{byte, 1};
    return process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == 1 &&
           process_vm_writev(getpid(), &local, 1, &remote, 1, 0) == 1;
}

}  // namespace

bool isReadable(const void* address, std::size_t bytes) {
    if (bytes == 0) {
        return true;
    }
    if (!inRange(address, bytes)) {
        return false;
    }
    auto at = reinterpret_cast<std::uintptr_t>(address);
    for (std::size_t pages = pagesTouched(at, bytes); pages != 0;) {
        const std::size_t asked = std::min(pages, largestRun);
        if (readablePages(at, asked) != asked) {
            return false;
        }
        pages -= asked;
        at = pageStart(at) + asked * pageSize();
    }
    return true;
}

bool isWritable(void* address, std::size_t bytes) {
    if (bytes == 0) {
        return true;
    }
    if (!inRange(address, bytes)) {
        return false;
    }
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    for (std::size_t page = 0, pages = pagesTouched(at, bytes); page < pages; ++page) {
        const std::uintptr_t byte = page == 0 ? at : pageStart(at) + page * pageSize();
        if (!writeBack(reinterpret_cast<unsigned char*>(byte))) {
            return false;
        }
    }
    return true;
}

// The end of each run is the end of its last readable page; it is 0 when that page is the last
// of the address space, and the differences below are still the lengths.
std::optional<std::size_t> readableStringLength(const char* text) {
    if (!inRange(text, 1)) {
        return std::nullopt;
    }
    auto at = reinterpret_cast<std::uintptr_t>(text);
    std::size_t length = 0;
    for (std::size_t run = firstStringRun;; run = std::min(2 * run, largestRun)) {
        const std::size_t pages = readablePages(at, run);
        if (pages == 0) {
            return std::nullopt;
        }
        const std::uintptr_t end = pageStart(at) + pages * pageSize();
        const std::size_t span = end - at;
        const auto* start = reinterpret_cast<const char*>(at);
        if (const void* zero = std::memchr(start, 0, span)) {
            return length + static_cast<std::size_t>(static_cast<const char*>(zero) - start);
        }
        length += span;
        at = end;
        if (at == 0) {
            return std::nullopt;
        }
    }
}

// A unit that straddles the end of a run is read at the start of the next, which begins in the
// same page; when the page after it cannot be read, no whole unit is left and the text is bad.
std::size_t wideStringLength(const void* text) {
    if (!inRange(text, 2)) {
        return 0;
    }
    auto at = reinterpret_cast<std::uintptr_t>(text);
    std::size_t units = 0;
    for (std::size_t run = firstStringRun;; run = std::min(2 * run, largestRun)) {
        const std::size_t pages = readablePages(at, run);
        const std::uintptr_t end = pageStart(at) + pages * pageSize();
        const std::size_t count = pages == 0 ? 0 : (end - at) / 2;
        if (count == 0) {
            return 0;
        }
        const auto* bytes = reinterpret_cast<const unsigned char*>(at);
        for (std::size_t i = 0; i < count; ++i) {
            if (bytes[2 * i] == 0 && bytes[2 * i + 1] == 0) {
                return units + i;
            }
        }
        units += count;
        at += 2 * count;
        if (at == 0) {
            return 0;
        }
    }
}

}  // namespace telvo::platform
