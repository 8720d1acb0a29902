// The tool's view of host style records: each attribute whose mask bit is set, in the record's
// own units (twips, 0x00BBGGRR colours, codes). Reading and writing the binary layout is
// record_view and record_pack; showing it is json_schema and table_printer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hostformat/format_description.h"

namespace telvo::tool {

struct CharacterAttributes {
    std::optional<std::string> font;       // UTF-8
    std::optional<std::int16_t> fontSize;  // negated twips
    std::optional<std::int16_t> weight;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<bool> strikeout;
    std::optional<std::uint32_t> color;
    std::optional<std::uint32_t> background;
};

struct ListAttributes {
    std::optional<std::int16_t> kind;
    std::optional<std::uint8_t> bullet;
    std::optional<std::int16_t> word1;
    std::optional<std::uint8_t> byte1;
    std::optional<std::int16_t> word3;
    std::optional<std::int16_t> word5;
    std::optional<std::int16_t> word6;

    bool empty() const {
        return !kind && !bullet && !word1 && !byte1 && !word3 && !word5 && !word6;
    }
};

struct ParagraphAttributes {
    std::optional<std::uint16_t> alignment;  // paraFlags bits 14 and 15
    std::optional<std::int16_t> leftIndent;
    std::optional<std::int16_t> rightIndent;
    std::optional<std::int16_t> firstIndent;
    std::optional<std::int16_t> spaceBefore;
    std::optional<std::int16_t> spaceAfter;
    std::optional<std::uint16_t> lineSpacing;
    std::optional<std::uint16_t> flags;  // paraFlags bits 0 to 13
    std::optional<std::uint16_t> borderFlags;
    std::optional<std::uint16_t> borderWidth;
    // Has no mask bit: present when not 0.
    std::optional<std::uint16_t> borderDistance;
    ListAttributes list;
};

// The sides of a table payload, in its order.
using hostformat::format::sideCount;
using hostformat::format::sideNames;

// The fields of a table block's payload whose mask bits are set, by their row of
// tablePayloadFields: a value per side, or for a field of one value the first alone. Lengths
// are twips, colours 0x00BBGGRR.
struct TableAttributes {
    using Values = std::array<std::optional<std::uint32_t>, sideCount>;
    std::array<Values, hostformat::format::tablePayloadFields.size()> fields;
};

struct Extension {
    enum class Shape { value, keyword, table, raw };
    Shape shape = Shape::raw;
    std::uint32_t id = 0;
    std::uint32_t unit = 0;  // value blocks
    std::int32_t value = 0;  // value blocks
    std::uint32_t code = 0;  // keyword and table blocks
    TableAttributes table;
    // Raw blocks: the bytes after the size and the id.
    std::vector<std::byte> bytes;
};

struct StyleRecord {
    std::string name;  // UTF-8
    std::uint16_t kind = 0;
    std::int16_t parent = 0;  // 1-based position of the base style, 0 none
    CharacterAttributes character;
    ParagraphAttributes paragraph;
    std::vector<Extension> extensions;
};

struct ResultHeader {
    std::uint32_t blockSize = 0;
    std::uint32_t recordCount = 0;
};

}  // namespace telvo::tool
