/*
 * Converts text between the system's ANSI code page and UTF-16, and compares byte strings by
 * locale rules. Both conversions return 0 for empty text as well as for a failure, so a caller
 * that must tell them apart checks for empty input itself.
 */
#include <windows.h>

#include <limits>

#include "platform/platform.h"

namespace telvo::platform {
namespace {

// The API counts in int: longer text is refused, while a longer buffer is merely reported as this
// size.
constexpr std::size_t maxCount = std::numeric_limits<int>::max();

}  // namespace

std::size_t ansiToWide(std::string_view text, std::span<char16_t> out) {
    if (text.empty()) {
        return 0;
    }
    if (text.size() > maxCount) {
        return 0;
    }
    const int n = ::MultiByteToWideChar(
        CP_ACP, 0, text.data(), static_cast<int>(text.size()), reinterpret_cast<LPWSTR>(out.data()),
        static_cast<int>(out.size() > maxCount ? maxCount : out.size()));
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

std::size_t wideToAnsi(std::u16string_view text, std::span<char> out) {
    if (text.empty()) {
        return 0;
    }
    if (text.size() > maxCount) {
        return 0;
    }
    // With no flags and no default character given, a character outside the code page becomes its
    // best fit or the system's default character, and the call still succeeds.
    const int n = ::WideCharToMultiByte(
        CP_ACP, 0, reinterpret_cast<LPCWCH>(text.data()), static_cast<int>(text.size()), out.data(),
        static_cast<int>(out.size() > maxCount ? maxCount : out.size()), nullptr, nullptr);
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

// The order is the locale's, not that of the byte values: "a" sorts before "B", although 0x61 is
// above 0x42.
int compareAnsi(const char* left, const char* right) {
    return ::lstrcmpA(left, right);
}

}  // namespace telvo::platform
