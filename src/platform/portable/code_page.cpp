#include <cstring>

#include "platform/platform.h"
#include "platform/windows_1252.h"

// The ANSI code page of the emulation is Windows-1252, converted unit for unit and byte for byte
// as the platform converts it, best fit included (windows_1252.h).
namespace telvo::platform {

std::size_t ansiToWide(std::string_view text, std::span<char16_t> out) {
    if (text.size() > out.size()) {
        return 0;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        out[i] = windows1252::toUnit(text[i]);
    }
    return text.size();
}

std::size_t wideToAnsi(std::u16string_view text, std::span<char> out) {
    if (text.size() > out.size()) {
        return 0;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        out[i] = windows1252::toByte(text[i]);
    }
    return text.size();
}

int compareAnsi(const char* left, const char* right) {
    return std::strcmp(left, right);
}

}  // namespace telvo::platform
