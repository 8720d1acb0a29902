#include <fcntl.h>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

#include "platform/platform.h"

// Probes ask the kernel to touch the memory, which reports an unmapped or protected page as
// EFAULT instead of a fault. Only one byte of every page is probed, as the Win32 probes do.
//
// Reading: the kernel copies the probed bytes of a run of pages in one call and stops at the
// first it cannot read. A short run goes through process_vm_readv on the own process, which
// costs a third of a microsecond a page; a run of firstPipeRun pages or more is written into a
// pipe that the call makes once, which costs five microseconds and a hundredth a page. A
// sandbox's system-call filter may refuse process_vm_readv (it reads another process's memory as
// readily): any error but EFAULT means refused, and from then on every run goes through the
// pipe, which the kernel reads from the memory and refuses with EFAULT just the same. Where no
// pipe can be had (no descriptor left), a long run goes through process_vm_readv too.
//
// Writing: an atomic addition of 0 to the aligned 32-bit word holding the probed byte, through
// futex(FUTEX_WAKE_OP). The kernel performs it as a write, and refuses it with EFAULT where the
// page cannot be written; being one atomic operation that adds nothing, it cannot change the
// memory even while another thread writes there. It needs no permission: every thread library
// uses futex.
namespace telvo::platform {
namespace {

// Addresses below this lie in the never-mapped low area, as on Windows.
constexpr std::uintptr_t lowestValidAddress = 0x10000;

// The most pages one call probes; the kernel takes up to 1024 pieces a call.
constexpr std::size_t largestRun = 1024;
// A string is probed in runs that start at this many pages and double: a short one costs one
// call, a long one a call for every few megabytes.
constexpr std::size_t firstStringRun = 16;
// From this many pages on a run is cheaper through a pipe.
constexpr std::size_t firstPipeRun = 16;

// Set once process_vm_readv has been refused.
std::atomic<bool> copyRefused{false};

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

// The pipe of one probing call, made when a run first needs it and closed when the call
// returns. Nothing but the probes' bytes goes into it, and each run's are read out again.
class ProbePipe {
  public:
    ProbePipe() = default;
    ProbePipe(const ProbePipe&) = delete;
    ProbePipe& operator=(const ProbePipe&) = delete;
    ~ProbePipe() {
        if (made_) {
            close(ends_[0]);
            close(ends_[1]);
        }
    }

    // How many of the pieces, one after the other from the first, the pipe takes; nullopt when
    // no pipe can be had. Their bytes fit in any pipe. The writes are made as bare system calls:
    // the wrappers of a sanitizer build check the bytes themselves, and would report a probe of
    // a guard zone as a fault of the program.
    std::optional<std::size_t> readable(std::span<const iovec> pieces) {
        if (!made_ && !make()) {
            return std::nullopt;
        }
        std::size_t readable = 0;
        if (syscall(SYS_writev, ends_[1], pieces.data(), pieces.size()) ==
            static_cast<long>(pieces.size())) {
            readable = pieces.size();
        } else {
            // A write of several pieces fails as a whole when one cannot be read.
            drain();
            while (readable < pieces.size() &&
                   syscall(SYS_write, ends_[1], pieces[readable].iov_base, 1) == 1) {
                ++readable;
            }
        }
        drain();
        return readable;
    }

  private:
    bool make() {
        made_ = pipe2(ends_.data(), O_CLOEXEC | O_NONBLOCK) == 0;
        return made_;
    }
    // Reads out what the pipe holds; it does not block.
    void drain() {
        std::array<unsigned char, largestRun> sink;
        while (read(ends_[0], sink.data(), sink.size()) > 0) {
        }
    }

    std::array<int, 2> ends_{};
    bool made_ = false;
};

// How many pages, from the one holding `at` on and at most `pages` of them, can be read one
// after the other; `at` is the byte probed in the first. No run reaches past the address space.
std::size_t readablePages(std::uintptr_t at, std::size_t pages, ProbePipe& pipe) {
    pages = std::min({pages, largestRun, (UINTPTR_MAX - pageStart(at)) / pageSize() + 1});
    std::array<iovec, largestRun> remote;
    for (std::size_t i = 0; i < pages; ++i) {
        const std::uintptr_t byte = i == 0 ? at : pageStart(at) + i * pageSize();
        remote[i] = {reinterpret_cast<void*>(byte), 1};
    }
    const std::span pieces(remote.data(), pages);
    const bool refused = copyRefused.load(std::memory_order_relaxed);
    if (pages >= firstPipeRun || refused) {
        if (const std::optional<std::size_t> readable = pipe.readable(pieces)) {
            return *readable;
        }
        if (refused) {
            return 0;
        }
    }
    std::array<unsigned char, largestRun> copies;
    iovec local{copies.data(), pages};
    const ssize_t read = process_vm_readv(getpid(), &local, 1, remote.data(), pages, 0);
    if (read >= 0) {
        return static_cast<std::size_t>(read);
    }
    if (errno == EFAULT) {
        return 0;
    }
    copyRefused.store(true, std::memory_order_relaxed);
    return pipe.readable(pieces).value_or(0);
}

// The number of pages that [address, address + bytes) touches; at least one.
std::size_t pagesTouched(std::uintptr_t at, std::size_t bytes) {
    return (pageStart(at + (bytes == 0 ? 0 : bytes - 1)) - pageStart(at)) / pageSize() + 1;
}

// An aligned word never straddles a page, so it can be written exactly when the byte can.
bool canWrite(std::uintptr_t byte) {
    const std::uintptr_t word = byte & ~std::uintptr_t{3};
    // Besides the addition, the call wakes a thread waiting on `own`, where none waits, and,
    // when the comparison holds, one waiting on the probed word: a spurious wake-up, which
    // every user of a futex expects.
    std::uint32_t own = 0;
    return syscall(SYS_futex, &own, FUTEX_WAKE_OP | FUTEX_PRIVATE_FLAG, 0, 0,
                   reinterpret_cast<std::uint32_t*>(word),
                   FUTEX_OP(FUTEX_OP_ADD, 0, FUTEX_OP_CMP_EQ, 0)) >= 0;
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
    ProbePipe pipe;
    for (std::size_t pages = pagesTouched(at, bytes); pages != 0;) {
        const std::size_t asked = std::min(pages, largestRun);
        if (readablePages(at, asked, pipe) != asked) {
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
        if (!canWrite(page == 0 ? at : pageStart(at) + page * pageSize())) {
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
    ProbePipe pipe;
    for (std::size_t run = firstStringRun;; run = std::min(2 * run, largestRun)) {
        const std::size_t pages = readablePages(at, run, pipe);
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
    ProbePipe pipe;
    for (std::size_t run = firstStringRun;; run = std::min(2 * run, largestRun)) {
        const std::size_t pages = readablePages(at, run, pipe);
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
