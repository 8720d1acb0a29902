/*
 * Checks pointers with the Win32 probe functions before their memory is used, and measures
 * strings.
 */
#include <windows.h>

#include <cstring>

#include "platform/platform.h"

namespace telvo::platform {

bool isReadable(const void* address, std::size_t bytes) {
    // Null is refused even for zero bytes, a size for which the system probe accepts any pointer.
    return address != nullptr && ::IsBadReadPtr(address, bytes) == 0;
}

bool isWritable(void* address, std::size_t bytes) {
    return address != nullptr && ::IsBadWritePtr(address, bytes) == 0;
}

std::optional<std::size_t> readableStringLength(const char* text) {
    // The largest possible limit lets the probe run up to the terminator.
    if (text == nullptr || ::IsBadStringPtrA(text, static_cast<UINT_PTR>(-1)) != 0) {
        return std::nullopt;
    }
    return std::strlen(text);
}

std::size_t wideStringLength(const void* text) {
    // A result of 0 can mean a null pointer or an empty string.
    const int length = ::lstrlenW(static_cast<LPCWSTR>(text));
    return length > 0 ? static_cast<std::size_t>(length) : 0;
}

}  // namespace telvo::platform
