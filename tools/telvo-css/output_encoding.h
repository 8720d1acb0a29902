// The encoding of the style sheets export and roundtrip write: the ANSI code page the filter
// writes, or UTF-8 converted from it.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace telvo::tool {

enum class OutputEncoding {
    automatic,  // what the terminal or the target suggests, below
    ansi,       // the filter's bytes as they are
    utf8,
};

struct OutputEncodingName {
    std::string_view name;
    OutputEncoding encoding;
};
inline constexpr std::array<OutputEncodingName, 3> outputEncodingNames{{
    {"auto", OutputEncoding::automatic},
    {"ansi", OutputEncoding::ansi},
    {"utf-8", OutputEncoding::utf8},
}};

// What `automatic` means for export's text written to `path` (- for standard output): a
// terminal's character set (UTF-8 when the locale's, or on Windows the console's, is UTF-8); an
// existing regular file's encoding, when it is UTF-8 (a UTF-8 byte-order mark, or valid UTF-8
// with bytes of 0x80 and above); else ansi. Any other choice stands as it is.
OutputEncoding exportEncoding(OutputEncoding chosen, const std::string& path);

// What `automatic` means for roundtrip's text on standard output: a terminal's character set;
// else UTF-8 for a sheet read as UTF-8 or UTF-16, ansi for one read as 8-bit text.
OutputEncoding roundtripEncoding(OutputEncoding chosen, bool sheetIsUnicode);

// Export's text, in the ANSI code page (Windows-1252), in the encoding; not automatic.
std::string encodedText(std::string ansi, OutputEncoding encoding);

}  // namespace telvo::tool
