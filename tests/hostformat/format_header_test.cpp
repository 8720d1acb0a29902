// The installed C header states the same layout as the format description: checked while this
// file compiles, entry by entry against the tables rather than against repeated numbers.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "hostformat/exchange_block.h"
#include "hostformat/format_description.h"
#include "hostformat/style_record.h"
#include "telvo/telvo17_css.h"
#include "telvo/telvo17_css_format.h"

namespace {

namespace hf = telvo::hostformat;
namespace format = hf::format;
namespace ext = hf::extblock;

// The row of the fixed part with this JSON key and kind of value.
constexpr const format::RecordField& fieldOf(std::string_view key,
                                             format::ValueKind kind = format::ValueKind::maskBits) {
    // The first row that fits is returned, by reference into the table. A key can stand in more
    // than one row: character.font has an ansiText row and a utf16Text row, and only the kind
    // tells them apart.
    for (const format::RecordField& f : format::recordFields) {
        // maskBits, the default kind, acts as a wildcard here: it matches a row of whatever kind,
        // not just rows of that kind. A lookup that leaves the kind out is therefore exact only
        // for a key with a single row.
        if (f.key == key && (kind == format::ValueKind::maskBits || f.kind == kind)) {
            return f;
        }
    }
    // A throw cannot be reached in a constant expression, so a key that is misspelt here or
    // renamed in the description stops the compilation instead of yielding a wrong row. codeOf and
    // idOf use the same device.
    throw "no field with that key";
}

// Compares place and mask bit together. With the bit left out, the row must hold 0 too, so the
// check also states that the field has no mask bit of its own.
constexpr bool fieldIs(std::string_view key, unsigned long offset, unsigned long bit = 0,
                       format::ValueKind kind = format::ValueKind::maskBits) {
    const format::RecordField& f = fieldOf(key, kind);
    return f.offset == offset && f.bit == bit;
}

// The block is part of the lookup because a word has a code only within its block's list, and the
// same word can stand in several lists, as left does for float and page-break-before.
constexpr std::uint32_t codeOf(std::uint32_t block, std::string_view word) {
    for (const format::Named& n : format::extensionKind(block)->codes) {
        if (n.name == word) {
            return n.code;
        }
    }
    throw "no such word";
}

// Finds a block's id by the CSS property it is named after, which ties each id macro to the
// description without repeating the number.
constexpr std::uint32_t idOf(std::string_view name) {
    for (const format::ExtensionKind& kind : format::extensionKinds) {
        if (kind.name == name) {
            return kind.id;
        }
    }
    throw "no such block";
}

// Needs no throw for an unknown name: find then gives the end iterator, and reading through that
// is not a constant expression, so the static_assert does not compile.
constexpr const format::InfoField& infoFieldOf(std::string_view name) {
    return *std::ranges::find(format::filterInfoFields, name, &format::InfoField::name);
}

using enum format::ValueKind;

// Most macros of this group are byte offsets, hence the .offset on the right.
// TELVO_RESULT_BLOCK_SIZE is one of them: it tells where the block's size is stored, while
// TELVO_RESULT_HEADER_SIZE is a length.
static_assert(TELVO_RESULT_HEADER_SIZE == hf::resultheader::size);
static_assert(TELVO_RESULT_BLOCK_SIZE == hf::resultheader::blockSize.offset);
static_assert(TELVO_RESULT_FIRST_RECORD == hf::resultheader::firstRecordOffset.offset);
static_assert(TELVO_RESULT_FIXED_100 == hf::resultheader::fixed100.offset);
static_assert(TELVO_RESULT_RECORD_COUNT == hf::resultheader::recordCount.offset);
// The fixed field has two macros: TELVO_RESULT_FIXED_100 is its position, this one the number to
// be found there. Both are plain integers, so C code that mixed them up would still compile.
static_assert(TELVO_RESULT_FIXED_100_VALUE == hf::resultheader::fixed100Value);

static_assert(TELVO_HOST_HEADER_SIZE == hf::hostheader::size);
static_assert(TELVO_HOST_VERSION == hf::hostheader::version.offset);
static_assert(TELVO_HOST_SECTION_COUNT == hf::hostheader::sectionCount.offset);
static_assert(TELVO_HOST_SECTION_OFFSET == hf::hostheader::sectionOffset.offset);
static_assert(TELVO_HOST_ENTRY_COUNT == hf::hostheader::entryCount.offset);
static_assert(TELVO_HOST_ENTRY_OFFSET == hf::hostheader::entryOffset.offset);
// These two are version numbers, not positions, although they share the prefix of the offsets
// above.
static_assert(TELVO_HOST_LOWEST_VERSION == hf::hostheader::lowestVersion);
static_assert(TELVO_HOST_HIGHEST_VERSION == hf::hostheader::highestVersion);
static_assert(TELVO_SECTION_TAG == hf::section::tag.offset);
// The value to be compared with the field at TELVO_SECTION_TAG, not another offset.
static_assert(TELVO_SECTION_REQUIRED_TAG == hf::section::requiredTag);
static_assert(TELVO_SECTION_NAME == hf::section::nameOffset);
static_assert(TELVO_ENTRY_FIXED_SIZE == hf::entry::fixedSize);
static_assert(TELVO_ENTRY_VARIABLE_LENGTH == hf::entry::variableLength.offset);
static_assert(TELVO_STYLES_TABLE_SIZE == hf::styletable::tableSize.offset);
// Again a value among offsets: a size that the field at TELVO_STYLES_TABLE_SIZE can hold.
static_assert(TELVO_STYLES_EMPTY_TABLE_SIZE == hf::styletable::emptyTableSize);
static_assert(TELVO_STYLES_HEADER == hf::styletable::headerOffset);
static_assert(TELVO_STYLES_LENGTH_A == hf::styletable::lengthA.offset);
static_assert(TELVO_STYLES_LENGTH_B == hf::styletable::lengthB.offset);
static_assert(TELVO_STYLES_LENGTH_C == hf::styletable::lengthC.offset);
static_assert(TELVO_STYLES_RECORD_COUNT == hf::styletable::recordCount.offset);

static_assert(TELVO_REC_FIXED_SIZE == hf::record::fixedPartSize);
static_assert(TELVO_REC_NAME == hf::record::nameOffset);
// From here the record's fields are found by their JSON key in the description. The first three
// pass no bit, so their rows must hold 0.
static_assert(fieldIs("recordSize", TELVO_REC_RECORD_SIZE));
static_assert(fieldIs("kind", TELVO_REC_STYLE_KIND));
static_assert(fieldIs("parent", TELVO_REC_PARENT_INDEX));
// The third argument is the field's bit in the character mask. These checks row by row are needed
// beside the comparison of whole masks further down: if the bits of italic and underline were
// exchanged, the masks as a whole would stay the same.
static_assert(fieldIs("character.size", TELVO_REC_FONT_SIZE, TELVO_CHAR_FONT_SIZE));
static_assert(fieldIs("character.weight", TELVO_REC_FONT_WEIGHT, TELVO_CHAR_FONT_WEIGHT));
static_assert(fieldIs("character.italic", TELVO_REC_ITALIC, TELVO_CHAR_ITALIC));
static_assert(fieldIs("character.underline", TELVO_REC_UNDERLINE, TELVO_CHAR_UNDERLINE));
static_assert(fieldIs("character.strikeout", TELVO_REC_STRIKEOUT, TELVO_CHAR_STRIKEOUT));
// The font name has two rows, ANSI and UTF-16, under one key and one mask bit. Each check must
// name its kind; without it fieldOf would give the first row both times, and one of the offsets
// would be held against the wrong field.
static_assert(fieldIs("character.font", TELVO_REC_FONT_NAME_A, TELVO_CHAR_FONT_NAME, ansiText));
static_assert(fieldOf("character.font", ansiText).width == TELVO_REC_FONT_NAME_A_SIZE);
static_assert(fieldIs("character.font", TELVO_REC_FONT_NAME_W, TELVO_CHAR_FONT_NAME, utf16Text));
static_assert(fieldOf("character.font", utf16Text).width == TELVO_REC_FONT_NAME_W_SIZE);
static_assert(fieldIs("character.color", TELVO_REC_TEXT_COLOR, TELVO_CHAR_TEXT_COLOR));
static_assert(fieldIs("character.background", TELVO_REC_BACK_COLOR, TELVO_CHAR_BACK_COLOR));
// Alignment and the other paragraph flags lie in the same field, TELVO_REC_PARA_FLAGS, but each
// has its own mask bit. TELVO_ALIGN_MASK says which bits of that field are the alignment, so code
// that changes it has to leave the rest alone.
static_assert(fieldIs("paragraph.align", TELVO_REC_PARA_FLAGS, TELVO_PARA_ALIGNMENT));
static_assert(fieldOf("paragraph.align").bits == TELVO_ALIGN_MASK);
static_assert(fieldIs("paragraph.flags", TELVO_REC_PARA_FLAGS, TELVO_PARA_PARA_FLAGS));
static_assert(fieldIs("paragraph.leftIndent", TELVO_REC_LEFT_INDENT, TELVO_PARA_LEFT_INDENT));
static_assert(fieldIs("paragraph.rightIndent", TELVO_REC_RIGHT_INDENT, TELVO_PARA_RIGHT_INDENT));
static_assert(fieldIs("paragraph.firstIndent", TELVO_REC_FIRST_INDENT, TELVO_PARA_FIRST_INDENT));
static_assert(fieldIs("paragraph.spaceBefore", TELVO_REC_SPACE_BEFORE, TELVO_PARA_SPACE_BEFORE));
static_assert(fieldIs("paragraph.spaceAfter", TELVO_REC_SPACE_AFTER, TELVO_PARA_SPACE_AFTER));
static_assert(fieldIs("paragraph.lineSpacing", TELVO_REC_LINE_SPACING, TELVO_PARA_LINE_SPACING));
static_assert(fieldIs("paragraph.border", TELVO_REC_BORDER_FLAGS, TELVO_PARA_BORDER_FLAGS));
static_assert(fieldIs("paragraph.borderWidth", TELVO_REC_BORDER_WIDTH, TELVO_PARA_BORDER_WIDTH));
// No bit is passed, here or for list.word2 and list.word4 below, so the description must give
// these fields none. If it ever does, the check fails and the header needs a macro for the new
// bit.
static_assert(fieldIs("paragraph.borderDistance", TELVO_REC_BORDER_DISTANCE));
static_assert(fieldIs("paragraph.list.kind", TELVO_REC_LIST_KIND, TELVO_PARA_LIST_KIND));
static_assert(fieldIs("paragraph.list.word1", TELVO_REC_LIST_WORD1, TELVO_PARA_LIST_WORD1));
static_assert(fieldIs("paragraph.list.byte1", TELVO_REC_LIST_BYTE1, TELVO_PARA_LIST_BYTE1));
static_assert(fieldIs("paragraph.list.word2", TELVO_REC_LIST_WORD2));
static_assert(fieldIs("paragraph.list.word3", TELVO_REC_LIST_WORD3, TELVO_PARA_LIST_WORD3));
static_assert(fieldIs("paragraph.list.word4", TELVO_REC_LIST_WORD4));
static_assert(fieldIs("paragraph.list.word5", TELVO_REC_LIST_WORD5, TELVO_PARA_LIST_WORD5));
static_assert(fieldIs("paragraph.list.bullet", TELVO_REC_BULLET_CHAR, TELVO_PARA_BULLET_CHAR));
static_assert(fieldIs("paragraph.list.word6", TELVO_REC_LIST_WORD6, TELVO_PARA_LIST_WORD6));
// charMask and paraMask hold the bits named by the rows above; they and the name's length have no
// bit themselves.
static_assert(fieldIs("nameLength", TELVO_REC_NAME_LENGTH));
static_assert(fieldIs("charMask", TELVO_REC_CHAR_MASK));
static_assert(fieldIs("paraMask", TELVO_REC_PARA_MASK));

// Every mask bit the description names has its macro above: the count of distinct bits agrees.
static_assert([] {
    std::uint32_t character = 0;
    std::uint32_t paragraph = 0;
    // Gathers the bits of all rows into two masks. Rows without a bit add nothing to either, and
    // rows that share one, like the two for the font name, count once. A row that does not name
    // the character mask goes to the paragraph mask.
    for (const format::RecordField& f : format::recordFields) {
        (f.mask == format::Mask::character ? character : paragraph) |= f.bit;
    }
    // Equality guards both directions: a bit in the description without a macro is missing on the
    // right, and a macro whose bit has left the description is missing on the left. A new mask bit
    // therefore has to be added here as well as in a row check above.
    return character == (TELVO_CHAR_FONT_NAME | TELVO_CHAR_FONT_SIZE | TELVO_CHAR_FONT_WEIGHT |
                         TELVO_CHAR_ITALIC | TELVO_CHAR_UNDERLINE | TELVO_CHAR_STRIKEOUT |
                         TELVO_CHAR_TEXT_COLOR | TELVO_CHAR_BACK_COLOR) &&
           paragraph ==
               (TELVO_PARA_ALIGNMENT | TELVO_PARA_LEFT_INDENT | TELVO_PARA_RIGHT_INDENT |
                TELVO_PARA_FIRST_INDENT | TELVO_PARA_SPACE_BEFORE | TELVO_PARA_SPACE_AFTER |
                TELVO_PARA_LINE_SPACING | TELVO_PARA_BORDER_FLAGS | TELVO_PARA_BORDER_WIDTH |
                TELVO_PARA_LIST_KIND | TELVO_PARA_LIST_WORD1 | TELVO_PARA_LIST_WORD5 |
                TELVO_PARA_BULLET_CHAR | TELVO_PARA_LIST_WORD6 | TELVO_PARA_LIST_BYTE1 |
                TELVO_PARA_LIST_WORD3 | TELVO_PARA_PARA_FLAGS);
}());

// From here to the bullets the macros are contents of the fields located above, so they are
// compared with the constants of hf::record and not through fieldIs.
static_assert(TELVO_KIND_NONE == hf::record::noKind);
static_assert(TELVO_KIND_PARAGRAPH == hf::record::paragraphStyle);
static_assert(TELVO_KIND_CHARACTER == hf::record::characterStyle);
static_assert(TELVO_NO_TEXT_COLOR == hf::record::noTextColor);
// The background has two such values where the text colour has one, and each needs its own macro.
static_assert(TELVO_NO_BACK_COLOR == hf::record::noBackColor);
static_assert(TELVO_NO_BACK_COLOR_ALT == hf::record::noBackColorAlt);
static_assert(TELVO_LINE_SPACING_EXACT == hf::record::lineSpacingExact);
// The same macro was held against the bits of paragraph.align above. The two checks together also
// keep alignMask and the description's row equal to each other.
static_assert(TELVO_ALIGN_MASK == hf::record::paraflag::alignMask);
static_assert(TELVO_ALIGN_LEFT == hf::record::paraflag::alignLeft);
static_assert(TELVO_ALIGN_RIGHT == hf::record::paraflag::alignRight);
static_assert(TELVO_ALIGN_CENTER == hf::record::paraflag::alignCenter);
static_assert(TELVO_ALIGN_JUSTIFY == hf::record::paraflag::alignJustify);
static_assert(TELVO_PARAFLAG_KEEP_TOGETHER == hf::record::paraflag::keepTogether);
static_assert(TELVO_PARAFLAG_KEEP_WITH_NEXT == hf::record::paraflag::keepWithNext);
static_assert(TELVO_PARAFLAG_PAGE_BREAK_BEFORE == hf::record::paraflag::pageBreakBefore);
static_assert(TELVO_PARAFLAG_WIDOW_CONTROL_2 == hf::record::paraflag::widowControl2);
static_assert(TELVO_PARAFLAG_WIDOW_CONTROL_3 == hf::record::paraflag::widowControl3);
static_assert(TELVO_PARAFLAG_WIDOW_CONTROL_4 == hf::record::paraflag::widowControl4);
static_assert(TELVO_BORDER_LEFT == hf::record::borderflag::left);
static_assert(TELVO_BORDER_RIGHT == hf::record::borderflag::right);
static_assert(TELVO_BORDER_TOP == hf::record::borderflag::top);
static_assert(TELVO_BORDER_BOTTOM == hf::record::borderflag::bottom);
// Checked by itself because the four checks on single sides say nothing about the combined value.
static_assert(TELVO_BORDER_SIDES == hf::record::borderflag::sides);
static_assert(TELVO_BORDER_SINGLE == hf::record::borderflag::singleLine);
static_assert(TELVO_BORDER_DOUBLE == hf::record::borderflag::doubleLine);
static_assert(TELVO_LIST_NOT_SET == hf::record::listNotSet);
static_assert(TELVO_LIST_NONE == hf::record::noList);
static_assert(TELVO_LIST_BULLET == hf::record::bulletList);
static_assert(TELVO_LIST_DECIMAL == hf::record::decimalList);
static_assert(TELVO_LIST_LOWER_ALPHA == hf::record::lowerAlphaList);
static_assert(TELVO_LIST_UPPER_ALPHA == hf::record::upperAlphaList);
static_assert(TELVO_LIST_UPPER_ROMAN == hf::record::upperRomanList);
static_assert(TELVO_LIST_LOWER_ROMAN == hf::record::lowerRomanList);
static_assert(TELVO_BULLET_ROUND == hf::record::roundBullet);
static_assert(TELVO_BULLET_CIRCLE == hf::record::circleBullet);
static_assert(TELVO_BULLET_SQUARE == hf::record::squareBullet);

// Offsets from the start of an extension block. Size and id form the head of a block of whatever
// form; the VALUE and KEYWORD macros apply only to blocks of their own form.
static_assert(TELVO_EXT_SIZE == ext::extSize.offset);
static_assert(TELVO_EXT_ID == ext::extId.offset);
static_assert(TELVO_VALUE_BLOCK_SIZE == ext::value::size);
static_assert(TELVO_VALUE_UNIT == ext::value::unit.offset);
static_assert(TELVO_VALUE_FIXED_3 == ext::value::fixed3.offset);
static_assert(TELVO_VALUE_ZERO == ext::value::zero.offset);
static_assert(TELVO_VALUE_VALUE == ext::value::value.offset);
// Position and content again have a macro each: TELVO_VALUE_FIXED_3 is where the field lies, this
// is the number it holds.
static_assert(TELVO_VALUE_FIXED_3_VALUE == ext::value::fixed3Value);
// Codes for the field at TELVO_VALUE_UNIT, which tells how the number at TELVO_VALUE_VALUE is
// measured.
static_assert(TELVO_UNIT_HUNDREDTHS_EM == ext::hundredthsEm);
static_assert(TELVO_UNIT_TWIPS == ext::twips);
static_assert(TELVO_UNIT_PERCENT == ext::percent);
static_assert(TELVO_KEYWORD_BLOCK_SIZE == ext::keyword::size);
static_assert(TELVO_KEYWORD_CODE == ext::keyword::code.offset);

static_assert(TELVO_BLOCK_DISPLAY == idOf("display"));
// Some macros do not carry the property's name, so the string is what counts: RELATIVE_FONT_SIZE
// is font-size, RELATIVE_INDENT is text-indent, and the four OFFSET macros are top, left, right
// and bottom.
static_assert(TELVO_BLOCK_RELATIVE_FONT_SIZE == idOf("font-size"));
static_assert(TELVO_BLOCK_MARGIN_LEFT == idOf("margin-left"));
static_assert(TELVO_BLOCK_MARGIN_TOP == idOf("margin-top"));
static_assert(TELVO_BLOCK_MARGIN_RIGHT == idOf("margin-right"));
static_assert(TELVO_BLOCK_MARGIN_BOTTOM == idOf("margin-bottom"));
static_assert(TELVO_BLOCK_WHITE_SPACE == idOf("white-space"));
static_assert(TELVO_BLOCK_WIDTH == idOf("width"));
static_assert(TELVO_BLOCK_RELATIVE_INDENT == idOf("text-indent"));
static_assert(TELVO_BLOCK_POSITION == idOf("position"));
static_assert(TELVO_BLOCK_OFFSET_TOP == idOf("top"));
static_assert(TELVO_BLOCK_OFFSET_LEFT == idOf("left"));
static_assert(TELVO_BLOCK_OFFSET_RIGHT == idOf("right"));
static_assert(TELVO_BLOCK_OFFSET_BOTTOM == idOf("bottom"));
static_assert(TELVO_BLOCK_HEIGHT == idOf("height"));
static_assert(TELVO_BLOCK_FLOAT == idOf("float"));
static_assert(TELVO_BLOCK_PAGE_BREAK_AFTER == idOf("page-break-after"));
static_assert(TELVO_BLOCK_PAGE_BREAK_BEFORE == idOf("page-break-before"));

// The codes are looked up under the block that uses them. none, for example, is the word of
// display here and has nothing to do with TELVO_LIST_NONE, which is a value of a record field.
static_assert(TELVO_CODE_INLINE == codeOf(ext::display, "inline"));
static_assert(TELVO_CODE_BLOCK == codeOf(ext::display, "block"));
static_assert(TELVO_CODE_RUN_IN == codeOf(ext::display, "run-in"));
static_assert(TELVO_CODE_COMPACT == codeOf(ext::display, "compact"));
static_assert(TELVO_CODE_MARKER == codeOf(ext::display, "marker"));
static_assert(TELVO_CODE_TABLE == codeOf(ext::display, "table"));
static_assert(TELVO_CODE_INLINE_TABLE == codeOf(ext::display, "inline-table"));
static_assert(TELVO_CODE_TABLE_ROW_GROUP == codeOf(ext::display, "table-row-group"));
static_assert(TELVO_CODE_TABLE_HEADER_GROUP == codeOf(ext::display, "table-header-group"));
static_assert(TELVO_CODE_TABLE_FOOTER_GROUP == codeOf(ext::display, "table-footer-group"));
static_assert(TELVO_CODE_TABLE_ROW == codeOf(ext::display, "table-row"));
static_assert(TELVO_CODE_TABLE_COLUMN_GROUP == codeOf(ext::display, "table-column-group"));
static_assert(TELVO_CODE_TABLE_COLUMN == codeOf(ext::display, "table-column"));
static_assert(TELVO_CODE_TABLE_CELL == codeOf(ext::display, "table-cell"));
static_assert(TELVO_CODE_TABLE_CAPTION == codeOf(ext::display, "table-caption"));
static_assert(TELVO_CODE_NONE == codeOf(ext::display, "none"));
static_assert(TELVO_CODE_HIDDEN == codeOf(ext::display, "hidden"));
static_assert(TELVO_CODE_LIST_ITEM == codeOf(ext::display, "list-item"));
static_assert(TELVO_CODE_NORMAL == codeOf(ext::whiteSpace, "normal"));
static_assert(TELVO_CODE_PRE == codeOf(ext::whiteSpace, "pre"));
static_assert(TELVO_CODE_NOWRAP == codeOf(ext::whiteSpace, "nowrap"));
static_assert(TELVO_CODE_STATIC == codeOf(ext::position, "static"));
static_assert(TELVO_CODE_RELATIVE == codeOf(ext::position, "relative"));
static_assert(TELVO_CODE_ABSOLUTE == codeOf(ext::position, "absolute"));
static_assert(TELVO_CODE_FIXED == codeOf(ext::position, "fixed"));
static_assert(TELVO_CODE_RIGHT == codeOf(ext::floating, "right"));
static_assert(TELVO_CODE_LEFT == codeOf(ext::floating, "left"));
// RIGHT and LEFT were already checked for float. One macro serves both blocks, so both must give
// the word the same code; if one of them changed its code, a shared macro would no longer do.
static_assert(TELVO_CODE_RIGHT == codeOf(ext::pageBreakBefore, "right"));
static_assert(TELVO_CODE_LEFT == codeOf(ext::pageBreakBefore, "left"));
static_assert(TELVO_CODE_ALWAYS == codeOf(ext::pageBreakBefore, "always"));
static_assert(TELVO_CODE_AVOID == codeOf(ext::pageBreakAfter, "avoid"));
static_assert(TELVO_CODE_AUTO == codeOf(ext::pageBreakAfter, "auto"));
// The comparison covers length and order too: the description must list exactly table,
// inline-table, table-row and table-cell, in this sequence. A code added or moved there needs the
// same change here.
static_assert(std::ranges::equal(format::tableDisplayCodes,
                                 std::array<std::uint32_t, 4>{
                                     TELVO_CODE_TABLE, TELVO_CODE_INLINE_TABLE,
                                     TELVO_CODE_TABLE_ROW, TELVO_CODE_TABLE_CELL}));

static_assert(TELVO_TABLE_BLOCK_SIZE == ext::table::size);
static_assert(TELVO_TABLE_PAYLOAD == ext::table::payloadOffset);
static_assert(TELVO_TABLE_MASK == ext::table::mask.offset);
// The plural macros give the place of a field whose mask bits differ by side. Their bits are
// therefore not compared here but in the loop over the sides below.
static_assert(TELVO_TABLE_BORDER_WIDTHS ==
              format::payloadField(format::TableField::borderWidth).offset);
static_assert(TELVO_TABLE_PADDINGS == format::payloadField(format::TableField::padding).offset);
static_assert(TELVO_TABLE_BORDER_COLORS ==
              format::payloadField(format::TableField::borderColor).offset);
static_assert(TELVO_TABLE_BACK_COLOR == format::payloadField(format::TableField::backColor).offset);
static_assert(TELVO_TABLE_VERTICAL_ALIGN ==
              format::payloadField(format::TableField::verticalAlign).offset);
// backColor and verticalAlign have one bit each, whatever the side, so their maskBit can be
// compared directly.
static_assert(TELVO_TABLE_BACK_COLOR_BIT ==
              format::payloadField(format::TableField::backColor).maskBit);
static_assert(TELVO_TABLE_VERTICAL_ALIGN_BIT ==
              format::payloadField(format::TableField::verticalAlign).maskBit);
// The bits per side are macros that take the side as argument, so they are tried for each side
// from 0 to sideCount - 1. The lambda, called on the spot, gives the static_assert room for a
// loop; the first side that differs makes it false.
static_assert([] {
    for (std::size_t side = 0; side < format::sideCount; ++side) {
        if (TELVO_TABLE_BORDER_WIDTH_BIT(side) != ext::table::maskbit::borderWidth(side) ||
            TELVO_TABLE_PADDING_BIT(side) != ext::table::maskbit::padding(side) ||
            TELVO_TABLE_BORDER_COLOR_BIT(side) != ext::table::maskbit::borderColor(side)) {
            return false;
        }
    }
    return true;
}());

// A C compiler may put padding between or after the members. The offsets below show padding in
// front of a member, the total size shows padding behind the last one.
static_assert(sizeof(TelvoFilterInfo) == hf::filterinfo::fullSize);
static_assert(offsetof(TelvoFilterInfo, size) == infoFieldOf("size").offset);
static_assert(offsetof(TelvoFilterInfo, lowestVersion) == infoFieldOf("lowestVersion").offset);
static_assert(offsetof(TelvoFilterInfo, highestVersion) == infoFieldOf("highestVersion").offset);
static_assert(offsetof(TelvoFilterInfo, fixedValue12) == infoFieldOf("fixedValue12").offset);
static_assert(offsetof(TelvoFilterInfo, fixedValue22) == infoFieldOf("fixedValue22").offset);
// An offset fixes only where a member begins, so the width of this one is compared as well.
static_assert(sizeof(TelvoFilterInfo::fixedValue22) == infoFieldOf("fixedValue22").width);

}  // namespace
