#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/platform.h"

// A file handle here is a file descriptor carried in a pointer-sized value.
//
// A write or a cut that would take a regular file past the process's file-size limit
// (RLIMIT_FSIZE) raises SIGXFSZ, whose default action ends the process: the host, not only the
// filter. So each one is checked against the limit first; the bytes below the limit are written,
// and what would cross it fails as the system call fails when the signal is ignored.
namespace telvo::platform {
namespace {

int descriptorOf(FileHandle file) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(file));
}

struct Room {
    // Where the next write lands, and the size the file has.
    off_t position;
    off_t size;
    // The largest size the file may reach.
    off_t limit;
};

// The room a regular file has under the limit; nullopt when no limit applies (no limit set, or
// a descriptor of anything but a regular file) or the descriptor cannot tell, so that the
// system call decides as it always does.
std::optional<Room> roomUnderLimit(int fd) {
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return std::nullopt;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    const int flags = fcntl(fd, F_GETFL);
    const off_t position =
        flags >= 0 && (flags & O_APPEND) != 0 ? status.st_size : lseek(fd, 0, SEEK_CUR);
    if (flags < 0 || position < 0) {
        return std::nullopt;
    }
    const auto largest = static_cast<rlim_t>(std::numeric_limits<off_t>::max());
    return Room{position, status.st_size, static_cast<off_t>(std::min(limit.rlim_cur, largest))};
}

}  // namespace

bool writeFile(FileHandle file, std::span<const char> bytes) {
    const int fd = descriptorOf(file);
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t count = bytes.size() - done;
        if (const std::optional<Room> room = roomUnderLimit(fd)) {
            if (room->position >= room->limit) {
                errno = EFBIG;
                return false;
            }
            count = std::min(count, static_cast<std::size_t>(room->limit - room->position));
        }
        const ssize_t n = ::write(fd, bytes.data() + done, count);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool setEndOfFile(FileHandle file) {
    const int fd = descriptorOf(file);
    const off_t position = ::lseek(fd, 0, SEEK_CUR);
    if (position < 0) {
        return false;
    }
    // Only a cut that grows the file is held to the limit.
    if (const std::optional<Room> room = roomUnderLimit(fd);
        room && position > room->size && position > room->limit) {
        errno = EFBIG;
        return false;
    }
    return ::ftruncate(fd, position) == 0;
}

}  // namespace telvo::platform
