/*
 * Finds the output width and converts command-line arguments, with a Windows and a POSIX branch
 * for each system call. outputColumns() tries the COLUMNS variable first and asks the terminal
 * only when that gives no usable number.
 */
#include "terminal.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

#include "text_codec.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace telvo::tool {
namespace {

std::optional<std::size_t> columnsVariable() {
    const char* value = std::getenv("COLUMNS");
    if (value == nullptr) {
        return std::nullopt;
    }
    std::size_t columns = 0;
    const char* end = value + std::strlen(value);
    const auto [at, error] = std::from_chars(value, end, columns);
    // The whole value must be a positive decimal number: "120" gives 120, while "80x", "0", an
    // empty value or one too large for size_t counts as not set.
    if (error != std::errc() || at != end || columns == 0) {
        return std::nullopt;
    }
    return columns;
}

std::optional<std::size_t> terminalColumns() {
    if (!isTerminal(stdout)) {
        return std::nullopt;
    }
#ifdef _WIN32
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info) == 0) {
        return std::nullopt;
    }
    // The window's edges are both inclusive, hence the 1: Left 0 and Right 119 make 120 columns.
    return static_cast<std::size_t>(info.srWindow.Right - info.srWindow.Left + 1);
#else
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) {
        return std::nullopt;
    }
    return size.ws_col;
#endif
}

}  // namespace

bool isTerminal(std::FILE* stream) {
#ifdef _WIN32
    return _isatty(_fileno(stream)) != 0;
#else
    return ::isatty(fileno(stream)) != 0;
#endif
}

std::string argumentText(const std::string& argument) {
#ifdef _WIN32
    // MultiByteToWideChar fails for a length of 0, so empty text returns early.
    if (argument.empty()) {
        return argument;
    }
    const int size = static_cast<int>(argument.size());
    // The first call only measures. As the length is passed explicitly, no terminating null is
    // counted or written.
    const int units = MultiByteToWideChar(CP_ACP, 0, argument.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_ACP, 0, argument.data(), size, wide.data(), units);
    return utf16ToUtf8(std::u16string(wide.begin(), wide.end()));
#else
    return argument;
#endif
}

std::optional<std::size_t> outputColumns() {
    // Worked out at the first call and kept for the process, so a later resize or change of
    // COLUMNS has no effect.
    static const std::optional<std::size_t> columns = [] {
        const std::optional<std::size_t> variable = columnsVariable();
        return variable ? variable : terminalColumns();
    }();
    return columns;
}

}  // namespace telvo::tool
