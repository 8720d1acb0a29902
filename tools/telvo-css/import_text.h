// A style sheet's bytes made into the text import takes: 8-bit text ending in a 0 byte, or
// UTF-16 with a byte-order mark ending in a 0 unit.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace telvo::tool {

// How the bytes of a style sheet are read.
enum class Encoding {
    // UTF-16 with a byte-order mark as UTF-16; a UTF-8 byte-order mark, or valid UTF-8 that holds
    // bytes of 0x80 and above, as UTF-8; anything else as it is.
    automatic,
    ansi,  // the bytes as they are: the filter takes them as the ANSI code page's
    utf8,
    utf16le,
    utf16be,
};

// The names --encoding takes, in the order the tool lists them.
struct EncodingName {
    std::string_view name;
    Encoding encoding;
};
inline constexpr std::array<EncodingName, 5> encodingNames{{
    {"auto", Encoding::automatic},
    {"ansi", Encoding::ansi},
    {"utf-8", Encoding::utf8},
    {"utf-16le", Encoding::utf16le},
    {"utf-16be", Encoding::utf16be},
}};

struct ImportText {
    std::vector<std::byte> bytes;
    // The size of the text as it was read, before the terminator.
    std::size_t readSize = 0;
    // Set when the text holds its terminator before its end: the filter reads no further.
    std::string warning;
    // Set when the bytes look like text of another encoding than the one they are read in.
    std::string hint;
};

// The filter takes text starting with the units 0xFEFF or 0xFFFE, the bytes FF FE or FE FF, for
// UTF-16.
bool isUtf16(std::span<const std::byte> bytes);

// Bytes read in the encoding made into import text, as readStyleSheet does.
ImportText importTextOf(std::vector<std::byte> bytes, Encoding encoding);

// Reads the style sheet (- for standard input) into import text; its warning includes the hint.
// Raises ToolError when the file cannot be read or is not text of the encoding.
ImportText readStyleSheet(const std::string& path, Encoding encoding);

// Reads and imports the style sheet and returns the result block; the warning of its text goes
// into `warning`. Raises ToolError as readStyleSheet does, and with the hint for a failed import.
// With `unicode`, also tells there whether the text was read as UTF-8 or UTF-16.
std::vector<std::byte> importFile(const std::string& path, Encoding encoding, std::string& warning,
                                  bool* unicode = nullptr);

}  // namespace telvo::tool
