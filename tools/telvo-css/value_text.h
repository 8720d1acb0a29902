// Values of the exchange format as the table and explain show them: lengths in points,
// codes by name, extension blocks by their decoded value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "hostformat/format_description.h"
#include "style_model.h"
#include "vocabulary.h"

namespace telvo::tool {

// The code's name in `table`, else `what` and the number: "kind 9".
std::string nameOr(std::span<const Named> table, std::uint32_t code, const char* what);
// "a, b, c".
std::string joinedText(const std::vector<std::string>& parts);
// "0x" and `digits` hex digits.
std::string hexText(unsigned value, int digits);
// Two lowercase hex digits a byte, nothing between them: "00ff".
std::string hexBytesText(std::span<const std::byte> bytes);

// A number of the exchange format as the table shows it: a length in points, a code or a
// bit set by name, a colour; a plain number as it is. The alignment and the other paraFlags
// bits are given without the bits of each other.
std::string valueText(hostformat::format::ValueKind kind, std::int64_t value);

// An extension block's value: a length or share with its unit, a keyword by name, a table
// block's display keyword, or a block of another shape as its size and bytes.
std::string extensionValueText(const Extension& extension);
// A table block's payload fields whose mask bits are set, as (attribute, value).
std::vector<std::pair<std::string, std::string>> tablePayloadRows(const TableAttributes& table);

}  // namespace telvo::tool
