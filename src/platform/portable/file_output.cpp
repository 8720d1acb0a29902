#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/platform.h"

// A file handle here is a file descriptor carried in a pointer-sized value.
namespace telvo::platform {
namespace {

int descriptorOf(FileHandle file) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(file));
}

}  // namespace

bool writeFile(FileHandle file, std::span<const char> bytes) {
    const int fd = descriptorOf(file);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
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
    return position >= 0 && ::ftruncate(fd, position) == 0;
}

}  // namespace telvo::platform
