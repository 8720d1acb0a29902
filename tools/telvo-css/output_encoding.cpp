/*
 * Settles an open encoding choice into ANSI or UTF-8 before text is written, and converts the text
 * to match. Export judges by where its text goes, roundtrip by the terminal and then by the sheet
 * it read. The conversion makes no choice of its own, so one of the two has to settle an automatic
 * choice first.
 */
#include "output_encoding.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "errors.h"
#include "file_io.h"
#include "terminal.h"
#include "text_codec.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <langinfo.h>
#include <locale.h>
#endif

namespace telvo::tool {
namespace {

bool terminalTakesUtf8() {
#ifdef _WIN32
    return GetConsoleOutputCP() == CP_UTF8;
#else
    // The character set of the user's locale, asked without changing the tool's own.
    const locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    // newlocale fails when the environment names a locale the system does not have; the terminal
    // then counts as ANSI.
    if (user == static_cast<locale_t>(nullptr)) {
        return false;
    }
    // Copied before the locale is freed, because the returned text may belong to it.
    std::string codeset = nl_langinfo_l(CODESET, user);
    freelocale(user);
    // Folds ASCII letters by hand, so the comparison does not depend on a locale: "utf-8" and
    // "utf8" both match below.
    std::ranges::transform(codeset, codeset.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return codeset == "UTF-8" || codeset == "UTF8";
#endif
}

OutputEncoding terminalEncoding() {
    return terminalTakesUtf8() ? OutputEncoding::utf8 : OutputEncoding::ansi;
}

bool isUtf8Text(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        return true;
    }
    // Plain ASCII reads the same either way and does not count as UTF-8. The bytes 63 C3 A9 do; 63
    // E9 is cut short as UTF-8 and does not.
    const bool high = std::ranges::any_of(text, [](char c) { return (c & 0x80) != 0; });
    return high && utf8ToUtf16(text).has_value();
}

// The encoding an existing regular file shows; nothing for another file, or none.
std::optional<OutputEncoding> fileEncoding(const std::string& path) {
    // With an error code, a missing path gives false here instead of an exception.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    try {
        const std::vector<std::byte> bytes = readInput(path);
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return isUtf8Text(text) ? OutputEncoding::utf8 : OutputEncoding::ansi;
    } catch (const ToolError&) {
        // The write that follows reports what is wrong with the file.
        return std::nullopt;
    }
}

}  // namespace

OutputEncoding exportEncoding(OutputEncoding chosen, const std::string& path) {
    if (chosen != OutputEncoding::automatic) {
        return chosen;
    }
    if (path == standardStream) {
        return isTerminal(stdout) ? terminalEncoding() : OutputEncoding::ansi;
    }
    return fileEncoding(path).value_or(OutputEncoding::ansi);
}

OutputEncoding roundtripEncoding(OutputEncoding chosen, bool sheetIsUnicode) {
    if (chosen != OutputEncoding::automatic) {
        return chosen;
    }
    if (isTerminal(stdout)) {
        return terminalEncoding();
    }
    return sheetIsUnicode ? OutputEncoding::utf8 : OutputEncoding::ansi;
}

std::string encodedText(std::string ansi, OutputEncoding encoding) {
    // Anything but utf8 returns the bytes unchanged, automatic included.
    if (encoding != OutputEncoding::utf8) {
        return ansi;
    }
    return utf16ToUtf8(windows1252ToUtf16(ansi));
}

}  // namespace telvo::tool
