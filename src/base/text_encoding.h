// Conversions between the ANSI code page and UTF-16. Every converted string keeps the
// conversion's terminating 0 as its last element; an unconvertible input gives an empty string.
#pragma once

#include <string>
#include <string_view>

#include "base/kept_memory.h"

namespace telvo {

std::string toAnsi(std::u16string_view text);
// Whether every byte is below 0x80. Every ANSI code page is a superset of ASCII: such text
// converts unit for unit, each unit the byte it comes from.
bool isAscii(std::string_view text) noexcept;
std::u16string toWide(std::string_view text);
// The same into `out`, reusing its storage.
void toWide(std::string_view text, std::u16string& out);

// A converted import text, as long as the text: its memory goes back to the system when it is
// freed (base/kept_memory.h).
using ImportText = std::basic_string<char, std::char_traits<char>, base::KeptAllocator<char>>;

// The import text as the parser reads it: 8-bit text as it stands, or UTF-16 text (either byte
// order, after its byte-order mark) converted into `storage`. The text pointer must be readable
// for its first byte. Raises badInput for text that cannot be read or converted. With `units`,
// UTF-16 text also leaves there its units after the mark, in the machine's order; 8-bit text
// leaves it empty.
std::string_view normaliseImportText(const void* text, ImportText& storage,
                                     std::u16string* units = nullptr);

}  // namespace telvo
