/*
 * Writes whole buffers to a Win32 file handle and sets the file's end at its current position,
 * which each write moves on.
 */
#include <windows.h>

#include <limits>

#include "platform/platform.h"

namespace telvo::platform {

bool writeFile(FileHandle file, std::span<const char> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t left = bytes.size() - done;
        // WriteFile counts in 32 bits, so 5 GiB goes out as 4294967295 bytes and then 1073741825.
        const DWORD ask = left > std::numeric_limits<DWORD>::max()
                              ? std::numeric_limits<DWORD>::max()
                              : static_cast<DWORD>(left);
        DWORD written = 0;
        // A short write counts as failure; what was already written stays in the file.
        if (::WriteFile(file, bytes.data() + done, ask, &written, nullptr) == 0 || written != ask) {
            return false;
        }
        done += written;
    }
    return true;
}

bool setEndOfFile(FileHandle file) {
    return ::SetEndOfFile(file) != 0;
}

}  // namespace telvo::platform
