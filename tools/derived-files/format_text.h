// What the generated header and document say of the format's items, shared by both.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "hostformat/format_description.h"

namespace telvo::derived {

// "fontNameA" as FONT_NAME_A, "page-break-after" as PAGE_BREAK_AFTER; with `digitsApart`,
// "widowControl2" as WIDOW_CONTROL_2, without it "listWord1" as LIST_WORD1.
std::string macroCase(std::string_view name, bool digitsApart = false);

// The C type of a field: uint16, int32, or "32 bytes" for an area.
std::string typeName(std::size_t width, bool isSigned, bool isArea);

// 0x0001 with `digits` hex digits, upper case.
std::string hex(std::uint64_t value, int digits);

// The macro of a record field's mask bit: TELVO_CHAR_FONT_NAME.
std::string bitMacro(const hostformat::format::RecordField& field);

// The keyword codes of every keyword block, each code once, in code order, with the blocks
// that hold it.
struct KeywordCode {
    std::uint32_t code;
    std::string_view word;
    std::string blocks;  // "page-break-after, page-break-before"
    bool tableBlock;
};
std::vector<KeywordCode> keywordCodes();

}  // namespace telvo::derived
