// The names the tool gives to the codes and bits of the exchange format, shared by the JSON
// schema and the table: the format description's tables, looked up by code or by name.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hostformat/format_description.h"

namespace telvo::tool {

using Named = hostformat::format::Named;

std::optional<std::string_view> nameOf(std::span<const Named> table, std::uint32_t code);
std::optional<std::uint32_t> codeOf(std::span<const Named> table, std::string_view name);

// Names of the set bits of `bits`, a bit without a name as "0x" and four hex digits.
std::vector<std::string> flagNames(std::span<const Named> table, std::uint32_t bits);
// The bits of a list of names; nothing when a name is neither known nor "0x" hex.
std::optional<std::uint32_t> flagBits(std::span<const Named> table,
                                      const std::vector<std::string>& names);

std::span<const Named> styleKinds();
std::span<const Named> alignments();      // paraFlags bits 14-15
std::span<const Named> paragraphFlags();  // paraFlags bits 0-13
std::span<const Named> borderFlags();
std::span<const Named> listKinds();
std::span<const Named> bulletChars();
std::span<const Named> verticalAlignments();
std::span<const Named> extensionIds();
std::span<const Named> valueUnits();
// The keyword codes a block of the given id may hold; empty for ids without keywords.
std::span<const Named> keywordCodes(std::uint32_t extensionId);

}  // namespace telvo::tool
