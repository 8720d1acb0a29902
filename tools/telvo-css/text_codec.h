// Conversions between the UTF-8 of the tool's JSON and terminal, the UTF-16 of host names, and
// Windows-1252, the code page of the records' 8-bit face names.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace telvo::tool {

// Malformed UTF-8 gives nothing.
std::optional<std::u16string> utf8ToUtf16(std::string_view text);
// An unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

// Nothing when a character is not one of Windows-1252's own: a face name is refused rather than
// changed into the code page's best fit.
std::optional<std::string> utf16ToWindows1252(std::u16string_view text);
// As the filter converts a style name for its selector: a byte a unit, the code page's own
// character, else its best fit, else "?".
std::string utf16ToCodePage(std::u16string_view text);
std::u16string windows1252ToUtf16(std::string_view text);
// The form in which names are compared for likeness: ASCII letters in lower case, and the
// letters of Windows-1252 with accents or ligatures as the plain lower-case letters they are
// made of ("Été" and "ete", "Œuvre" and "oeuvre" match). Text that is not UTF-8 is read as
// Windows-1252.
std::u16string matchingForm(std::string_view utf8);
// An 8-bit face name area of a record, up to its first 0, as UTF-8.
std::string ansiFaceName(std::span<const std::byte> area);

}  // namespace telvo::tool
