// The exchange format as data: every field of a record's fixed part with its name, mask bit, label,
// JSON key and kind of value; the extension ids with their names and shapes, and the fields of
// each shape; the keyword codes with their words; the fields of the table payload with their
// mask bits, labels and JSON keys; the fields of the filter-info block. The offsets, bits and
// codes themselves are the constants of style_record.h and exchange_block.h, the words of the
// codes those of vocabularies.h; the tool, the tests,
// the installed C header and docs/exchange-format.md are checked against these tables.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "hostformat/exchange_block.h"
#include "hostformat/style_record.h"
#include "hostformat/vocabularies.h"

namespace telvo::hostformat::format {

// A code or a bit and the name the format gives it.
struct Named {
    std::uint32_t code;
    std::string_view name;
};

inline constexpr auto styleKinds = std::to_array<Named>({
    {record::noKind, "none"},
    {record::paragraphStyle, "paragraph"},
    {record::characterStyle, "character"},
});

// The codes of a vocabulary with their words, in code order.
template <const vocab::Vocabulary& V>
inline constexpr auto codeNames = [] {
    constexpr auto codes = vocab::codeWords<V>();
    std::array<Named, codes.size()> named{};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        named[i] = {codes[i].first, codes[i].second};
    }
    return named;
}();

inline constexpr const auto& alignments = codeNames<vocab::textAlign>;

inline constexpr auto paragraphFlags = std::to_array<Named>({
    {record::paraflag::keepTogether, "keepTogether"},
    {record::paraflag::keepWithNext, "keepWithNext"},
    {record::paraflag::pageBreakBefore, "pageBreakBefore"},
    {record::paraflag::widowControl2, "widowControl2"},
    {record::paraflag::widowControl3, "widowControl3"},
    {record::paraflag::widowControl4, "widowControl4"},
});

inline constexpr auto borderFlags = std::to_array<Named>({
    {record::borderflag::left, "left"},
    {record::borderflag::right, "right"},
    {record::borderflag::top, "top"},
    {record::borderflag::bottom, "bottom"},
    {record::borderflag::singleLine, "single"},
    {record::borderflag::doubleLine, "double"},
});

inline constexpr auto listKinds = std::to_array<Named>({
    {record::noList, "none"},
    {record::bulletList, "bullet"},
    {record::decimalList, "decimal"},
    {record::lowerAlphaList, "lower-alpha"},
    {record::upperAlphaList, "upper-alpha"},
    {record::upperRomanList, "upper-roman"},
    {record::lowerRomanList, "lower-roman"},
});

inline constexpr auto bulletChars = std::to_array<Named>({
    {record::roundBullet, "round"},
    {record::circleBullet, "circle"},
    {record::squareBullet, "square"},
});

enum class Mask : std::uint8_t { none, character, paragraph };

// How a field's value reads.
enum class ValueKind : std::uint8_t {
    count,         // a plain number
    styleKind,     // record::StyleKind
    recordIndex,   // 1-based, 0 none
    negatedTwips,  // a font size
    weight,
    flag,  // 0 no, otherwise yes
    ansiText,
    utf16Text,
    textColour,
    backColour,
    alignment,    // paraFlags bits 14-15
    paraFlagSet,  // paraFlags bits 0-13
    twips,
    lineSpacing,  // see record::lineSpacingExact
    borderFlagSet,
    bytes,
    listKind,
    bulletChar,
    maskBits,
    verticalAlign,  // a table cell's, see verticalAlignments
};

struct RecordField {
    std::string_view name;  // the field's name in the record's layout
    std::size_t offset;
    std::size_t width;
    bool isSigned;
    Mask mask;
    std::uint32_t bit;         // 0: no mask bit
    std::string_view bitName;  // the mask bit's name in charbit or parabit
    std::uint32_t bits;        // the bits of the field this row covers; 0: all of them
    std::string_view label;
    std::string_view key;  // the JSON key, dotted
    ValueKind kind;
    std::string_view note;  // what the value means, for the documents
};

namespace detail {
template <std::integral T>
constexpr RecordField field(std::string_view name, Field<T> f, Mask mask, std::uint32_t bit,
                            std::string_view bitName, std::string_view label, std::string_view key,
                            ValueKind kind, std::string_view note, std::uint32_t bits = 0) {
    return {name, f.offset, f.width, std::is_signed_v<T>, mask, bit, bitName, bits, label,
            key,  kind,     note};
}
constexpr RecordField area(std::string_view name, Area a, Mask mask, std::uint32_t bit,
                           std::string_view bitName, std::string_view label, std::string_view key,
                           ValueKind kind, std::string_view note) {
    return {name, a.offset, a.size, false, mask, bit, bitName, 0, label, key, kind, note};
}
}  // namespace detail

inline constexpr std::uint16_t otherParaFlags =
    static_cast<std::uint16_t>(~record::paraflag::alignMask);

// The fixed part, in its order.
inline constexpr auto recordFields = [] {
    using detail::area;
    using detail::field;
    using enum Mask;
    using enum ValueKind;
    namespace r = record;
    namespace cb = record::charbit;
    namespace pb = record::parabit;
    return std::array{
        field("recordSize", r::recordSize, none, 0, "", "record size", "recordSize", count,
              "274 + `nameLength` + all extension blocks"),
        field("styleKind", r::styleKind, none, 0, "", "kind", "kind", styleKind,
              "1 paragraph, 2 character, 0 neither (`TELVO_KIND_`)"),
        field("parentIndex", r::parentIndex, none, 0, "", "based on", "parent", recordIndex,
              "1-based position of the base style; 0 none"),
        field("fontSize", r::fontSize, character, cb::fontSize, "fontSize", "size",
              "character.size", negatedTwips, "negated twips (12 pt is −240)"),
        field("fontWeight", r::fontWeight, character, cb::fontWeight, "fontWeight", "weight",
              "character.weight", weight, "400 normal, 700 bold"),
        field("italic", r::italic, character, cb::italic, "italic", "italic", "character.italic",
              flag, "not 0: set"),
        field("underline", r::underline, character, cb::underline, "underline", "underline",
              "character.underline", flag, "not 0: set"),
        field("strikeout", r::strikeout, character, cb::strikeout, "strikeout", "strikeout",
              "character.strikeout", flag, "not 0: set"),
        area("fontNameA", r::fontNameA, character, cb::fontName, "fontName", "font",
             "character.font", ansiText, "Windows-1252 face name, 0-padded"),
        area("fontNameW", r::fontNameW, character, cb::fontName, "fontName", "font",
             "character.font", utf16Text, "UTF-16 face name, at most 32 units, 0-padded"),
        field("textColor", r::textColor, character, cb::textColor, "textColor", "colour",
              "character.color", textColour, "0x40000000: no colour (`TELVO_NO_TEXT_COLOR`)"),
        field("backColor", r::backColor, character, cb::backColor, "backColor", "background",
              "character.background", backColour, "0x50000000 or 0x80000000: no colour"),
        field(
            "paraFlags", r::paraFlags, paragraph, pb::alignment, "alignment", "align",
            "paragraph.align", alignment,
            "alignment: 0x0000 left, 0x4000 right, 0x8000 center, 0xC000 justify (`TELVO_ALIGN_`)",
            r::paraflag::alignMask),
        field("paraFlags", r::paraFlags, paragraph, pb::paraFlags, "paraFlags", "flags",
              "paragraph.flags", paraFlagSet,
              "keep together 0x01, keep with next 0x08, page break before 0x10, widow control "
              "0x20/0x40/0x80 (`TELVO_PARAFLAG_`)",
              otherParaFlags),
        field("leftIndent", r::leftIndent, paragraph, pb::leftIndent, "leftIndent", "left indent",
              "paragraph.leftIndent", twips, ""),
        field("rightIndent", r::rightIndent, paragraph, pb::rightIndent, "rightIndent",
              "right indent", "paragraph.rightIndent", twips, ""),
        field("firstIndent", r::firstIndent, paragraph, pb::firstIndent, "firstIndent",
              "first indent", "paragraph.firstIndent", twips, "relative to `leftIndent`"),
        field("spaceBefore", r::spaceBefore, paragraph, pb::spaceBefore, "spaceBefore",
              "space before", "paragraph.spaceBefore", twips, ""),
        field("spaceAfter", r::spaceAfter, paragraph, pb::spaceAfter, "spaceAfter", "space after",
              "paragraph.spaceAfter", twips, ""),
        field("lineSpacing", r::lineSpacing, paragraph, pb::lineSpacing, "lineSpacing",
              "line spacing", "paragraph.lineSpacing", lineSpacing,
              "bit 15 set: exact height in the low 15 bits; clear: percent"),
        field("borderFlags", r::borderFlags, paragraph, pb::borderFlags, "borderFlags", "border",
              "paragraph.border", borderFlagSet,
              "sides left 0x1, right 0x2, top 0x4, bottom 0x8; single 0x20, double 0x40 "
              "(`TELVO_BORDER_`)"),
        field("borderWidth", r::borderWidth, paragraph, pb::borderWidth, "borderWidth",
              "border width", "paragraph.borderWidth", twips, ""),
        field("borderDistance", r::borderDistance, none, 0, "", "border distance",
              "paragraph.borderDistance", twips, "counts when not 0"),
        area("hostArea170", r::hostArea170, none, 0, "", "host area", "hostArea170", bytes,
             "0 on import, not read"),
        field("listKind", r::listKind, paragraph, pb::listKind, "listKind", "list",
              "paragraph.list.kind", listKind,
              "1 none, 2 bullet, 3 decimal, 4 lower alpha, 5 upper alpha, 6 upper roman, 7 lower "
              "roman (`TELVO_LIST_`)"),
        field("listWord1", r::listWord1, paragraph, pb::listWord1, "listWord1", "list word1",
              "paragraph.list.word1", count, ""),
        field("listByte1", r::listByte1, paragraph, pb::listByte1, "listByte1", "list byte1",
              "paragraph.list.byte1", count, ""),
        field("listWord2", r::listWord2, none, 0, "", "list word2", "paragraph.list.word2", count,
              ""),
        field("listWord3", r::listWord3, paragraph, pb::listWord3, "listWord3", "list word3",
              "paragraph.list.word3", count, ""),
        field("listWord4", r::listWord4, none, 0, "", "list word4", "paragraph.list.word4", count,
              ""),
        field("listWord5", r::listWord5, paragraph, pb::listWord5, "listWord5", "list word5",
              "paragraph.list.word5", count, ""),
        field("bulletChar", r::bulletChar, paragraph, pb::bulletChar, "bulletChar", "bullet",
              "paragraph.list.bullet", bulletChar,
              "0xB7 round, 0x6F circle, 0x7F square (`TELVO_BULLET_`)"),
        field("listWord6", r::listWord6, paragraph, pb::listWord6, "listWord6", "list word6",
              "paragraph.list.word6", count, ""),
        field("nameLength", r::nameLength, none, 0, "", "name length", "nameLength", count,
              "name bytes with the 0 unit"),
        field("charMask", r::charMask, none, 0, "", "charMask", "charMask", maskBits,
              "the character fields set (`TELVO_CHAR_`)"),
        field("paraMask", r::paraMask, none, 0, "", "paraMask", "paraMask", maskBits,
              "the paragraph fields set (`TELVO_PARA_`)"),
    };
}();

// Rows run in offset order without overlapping, but for the rows that share a field and split
// its bits between them.
static_assert([] {
    for (std::size_t i = 1; i < recordFields.size(); ++i) {
        const RecordField& before = recordFields[i - 1];
        const RecordField& row = recordFields[i];
        const bool splitsBits =
            row.offset == before.offset && (row.bits & before.bits) == 0 && row.bits != 0;
        if (!splitsBits && row.offset < before.offset + before.width) {
            return false;
        }
    }
    return recordFields.back().offset + recordFields.back().width == record::paraMask.end();
}());

// The field with this JSON key; nullptr when none has it. The font name's key names the ANSI
// copy, the first of its two rows.
constexpr const RecordField* fieldOfKey(std::string_view key) {
    for (const RecordField& f : recordFields) {
        if (f.key == key) {
            return &f;
        }
    }
    return nullptr;
}

// The first field of `mask` with `bit`; nullptr for a bit no field has.
constexpr const RecordField* fieldOfBit(Mask mask, std::uint32_t bit) {
    for (const RecordField& f : recordFields) {
        if (f.mask == mask && f.bit == bit) {
            return &f;
        }
    }
    return nullptr;
}

enum class Shape : std::uint8_t { value, keyword };

struct ExtensionKind {
    std::uint32_t id;
    std::string_view name;   // the property the block carries
    std::string_view macro;  // the id's macro in the installed header, after TELVO_BLOCK_
    Shape shape;
    std::span<const Named> codes;  // keyword blocks: the codes they may hold
    std::string_view note;         // the shape and units, for the documents
};

namespace words {
inline constexpr const auto& display = codeNames<vocab::display>;
inline constexpr const auto& whiteSpace = codeNames<vocab::whiteSpace>;
inline constexpr const auto& position = codeNames<vocab::position>;
inline constexpr const auto& floating = codeNames<vocab::floating>;
inline constexpr const auto& pageBreakAfter = codeNames<vocab::pageBreakAfter>;
inline constexpr const auto& pageBreakBefore = codeNames<vocab::pageBreakBefore>;
}  // namespace words

// In the order of their ids.
inline constexpr auto extensionKinds = std::to_array<ExtensionKind>({
    {extblock::display, "display", "DISPLAY", Shape::keyword, words::display,
     "keyword, or table block"},
    {extblock::relativeFontSize,
     "font-size",
     "RELATIVE_FONT_SIZE",
     Shape::value,
     {},
     "value, unit 1 or 5"},
    {extblock::marginLeft, "margin-left", "MARGIN_LEFT", Shape::value, {}, "value, unit 4"},
    {extblock::marginTop, "margin-top", "MARGIN_TOP", Shape::value, {}, "value, unit 4"},
    {extblock::marginRight, "margin-right", "MARGIN_RIGHT", Shape::value, {}, "value, unit 4"},
    {extblock::marginBottom, "margin-bottom", "MARGIN_BOTTOM", Shape::value, {}, "value, unit 4"},
    {extblock::whiteSpace, "white-space", "WHITE_SPACE", Shape::keyword, words::whiteSpace,
     "keyword"},
    {extblock::width, "width", "WIDTH", Shape::value, {}, "value, unit 1, 4 or 5"},
    {extblock::relativeIndent,
     "text-indent",
     "RELATIVE_INDENT",
     Shape::value,
     {},
     "value, unit 1 or 5"},
    {extblock::position, "position", "POSITION", Shape::keyword, words::position, "keyword"},
    {extblock::offsetTop, "top", "OFFSET_TOP", Shape::value, {}, "value, unit 1, 4 or 5"},
    {extblock::offsetLeft, "left", "OFFSET_LEFT", Shape::value, {}, "value, unit 1, 4 or 5"},
    {extblock::offsetRight, "right", "OFFSET_RIGHT", Shape::value, {}, "value, unit 1, 4 or 5"},
    {extblock::offsetBottom, "bottom", "OFFSET_BOTTOM", Shape::value, {}, "value, unit 1, 4 or 5"},
    {extblock::height, "height", "HEIGHT", Shape::value, {}, "value, unit 1, 4 or 5"},
    {extblock::floating, "float", "FLOAT", Shape::keyword, words::floating, "keyword"},
    {extblock::pageBreakAfter, "page-break-after", "PAGE_BREAK_AFTER", Shape::keyword,
     words::pageBreakAfter, "keyword"},
    {extblock::pageBreakBefore, "page-break-before", "PAGE_BREAK_BEFORE", Shape::keyword,
     words::pageBreakBefore, "keyword"},
});

// Every vocabulary of a keyword block has its extension id's row, which holds its codes.
static_assert([] {
    for (const vocab::Vocabulary* v : vocab::all) {
        if (v->target != vocab::Target::keywordBlock) {
            continue;
        }
        std::size_t rows = 0;
        for (const ExtensionKind& kind : extensionKinds) {
            if (kind.id != v->block) {
                continue;
            }
            ++rows;
            if (kind.shape != Shape::keyword || kind.name != v->name ||
                kind.codes.size() != vocab::codeCount(*v)) {
                return false;
            }
            for (const Named& named : kind.codes) {
                bool found = false;
                for (const vocab::Word& word : v->words) {
                    found = found || (word.imported() && word.code == named.code &&
                                      word.keyword == named.name);
                }
                if (!found) {
                    return false;
                }
            }
        }
        if (rows != 1) {
            return false;
        }
    }
    return true;
}());

constexpr const ExtensionKind* extensionKind(std::uint32_t id) {
    for (const ExtensionKind& kind : extensionKinds) {
        if (kind.id == id) {
            return &kind;
        }
    }
    return nullptr;
}

// A field of an extension block, from the block's start, with its JSON key. The JSON form
// leaves out the fields without one: they follow from the block's shape.
struct BlockField {
    std::string_view name;  // the field's name in the block's layout
    std::size_t offset;
    std::size_t width;
    bool isSigned;
    std::string_view key;
};

namespace detail {
template <std::integral T>
constexpr BlockField blockField(std::string_view name, Field<T> f, std::string_view key) {
    return {name, f.offset, f.width, std::is_signed_v<T>, key};
}
}  // namespace detail

inline constexpr BlockField blockSizeField = detail::blockField("size", extblock::extSize, "");
inline constexpr BlockField blockIdField = detail::blockField("id", extblock::extId, "block");
inline constexpr std::array<BlockField, 2> blockHeadFields{blockSizeField, blockIdField};

inline constexpr BlockField unitField = detail::blockField("unit", extblock::value::unit, "unit");
inline constexpr BlockField valueField =
    detail::blockField("value", extblock::value::value, "value");
inline constexpr std::array<BlockField, 4> valueBlockFields{
    unitField, detail::blockField("fixed3", extblock::value::fixed3, ""),
    detail::blockField("zero", extblock::value::zero, ""), valueField};

inline constexpr BlockField codeField =
    detail::blockField("code", extblock::keyword::code, "keyword");
inline constexpr std::array<BlockField, 1> keywordBlockFields{codeField};

// The JSON keys of a table block's payload and of the bytes of a block of no known shape, after
// its size and id.
inline constexpr std::string_view tablePayloadKey = "table";
inline constexpr std::string_view blockBytesKey = "bytes";

// The display codes whose block is a table block (a payload after the keyword block).
inline constexpr const auto& tableDisplayCodes = vocab::tableDisplayCodes;

inline constexpr auto valueUnits = std::to_array<Named>({
    {extblock::hundredthsEm, "hundredthsEm"},
    {extblock::twips, "twips"},
    {extblock::percent, "percent"},
});

// The table payload's fields, in offset order. A field of four runs one value per side, in
// sideNames' order, each `width` bytes on from the one before and its mask bit one bit up.
using extblock::table::sideCount;
inline constexpr std::array<const char*, sideCount> sideNames{"left", "top", "right", "bottom"};

enum class TableField : std::uint8_t {
    borderWidth,
    padding,
    backColor,
    verticalAlign,
    borderColor
};

struct TablePayloadField {
    TableField field;
    std::string_view name;  // the field's name in the payload's layout
    std::size_t offset;     // from the block's start; the first side's for the per-side fields
    std::size_t width;
    std::uint32_t maskBit;  // the first side's for the per-side fields
    bool perSide;
    std::string_view label;
    std::string_view key;  // the JSON key within the table object
    ValueKind kind;
};

inline constexpr std::array<TablePayloadField, 5> tablePayloadFields = [] {
    namespace t = extblock::table;
    using enum TableField;
    using V = ValueKind;
    return std::array<TablePayloadField, 5>{{
        {borderWidth, "borderWidths", t::borderWidths, 2, t::maskbit::borderWidth(0), true,
         "cell border widths", "borderWidths", V::twips},
        {padding, "paddings", t::paddings, 2, t::maskbit::padding(0), true, "cell paddings",
         "paddings", V::twips},
        {backColor, "backColor", t::backColor.offset, t::backColor.width, t::maskbit::backColor,
         false, "cell background", "background", V::backColour},
        {verticalAlign, "verticalAlign", t::verticalAlign.offset, t::verticalAlign.width,
         t::maskbit::verticalAlign, false, "cell vertical align", "verticalAlign",
         V::verticalAlign},
        {borderColor, "borderColors", t::borderColors, 4, t::maskbit::borderColor(0), true,
         "cell border colours", "borderColors", V::backColour},
    }};
}();

constexpr const TablePayloadField& payloadField(TableField field) {
    return *std::ranges::find(tablePayloadFields, field, &TablePayloadField::field);
}

constexpr std::size_t sideCountOf(const TablePayloadField& field) {
    return field.perSide ? sideCount : 1;
}
constexpr std::size_t sideOffset(const TablePayloadField& field, std::size_t side) {
    return field.offset + side * field.width;
}
constexpr std::uint32_t sideBit(const TablePayloadField& field, std::size_t side) {
    return field.maskBit << side;
}

// The rows run in offset order before the mask, and their sides are the payload's own.
static_assert([] {
    namespace t = extblock::table;
    for (std::size_t i = 1; i < tablePayloadFields.size(); ++i) {
        const TablePayloadField& before = tablePayloadFields[i - 1];
        if (tablePayloadFields[i].offset < sideOffset(before, sideCountOf(before))) {
            return false;
        }
    }
    const auto& last = tablePayloadFields.back();
    if (sideOffset(last, sideCountOf(last)) > t::mask.offset) {
        return false;
    }
    const auto agrees = [](TableField field, auto at, auto bit) {
        const TablePayloadField& row = payloadField(field);
        for (std::size_t side = 0; side < sideCount; ++side) {
            if (sideOffset(row, side) != at(side).offset || row.width != at(side).width ||
                sideBit(row, side) != bit(side)) {
                return false;
            }
        }
        return true;
    };
    return agrees(TableField::borderWidth, t::borderWidth, t::maskbit::borderWidth) &&
           agrees(TableField::padding, t::padding, t::maskbit::padding) &&
           agrees(TableField::borderColor, t::borderColor, t::maskbit::borderColor);
}());

inline constexpr const auto& verticalAlignments = codeNames<vocab::verticalAlign>;

// The fields of the block GetFilterInfo fills, in offset order; the bytes between them are 0.
struct InfoField {
    std::string_view name;  // the field's name in the block's layout
    std::size_t offset;
    std::size_t width;
    std::string_view label;
    std::string_view key;  // the JSON key
};

namespace detail {
template <std::integral T>
constexpr InfoField infoField(std::string_view name, Field<T> f, std::string_view label,
                              std::string_view key) {
    return {name, f.offset, f.width, label, key};
}
}  // namespace detail

inline constexpr auto filterInfoFields = [] {
    using detail::infoField;
    namespace i = filterinfo;
    return std::array{
        infoField("size", i::size, "bytes filled", "bytesFilled"),
        infoField("lowestVersion", i::lowestVersion, "lowest exchange-format version",
                  "lowestVersion"),
        infoField("highestVersion", i::highestVersion, "highest exchange-format version",
                  "highestVersion"),
        infoField("fixedValue12", i::fixedValue12, "value at offset 12", "value12"),
        infoField("fixedValue22", i::fixedValue22, "value at offset 22", "value22"),
    };
}();

static_assert(filterInfoFields.back().offset + filterInfoFields.back().width <=
              filterinfo::fullSize);

}  // namespace telvo::hostformat::format
