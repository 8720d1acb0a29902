/*
 * telvo17_css: the layout of the blocks a host exchanges with the filter.
 *
 * Offsets are in bytes from the start of the structure named; every field is little-endian at
 * any alignment, so read and write them byte by byte or with memcpy. Lengths are twips unless
 * noted; colours are 0x00BBGGRR. docs/exchange-format.md describes each field.
 *
 * A result block (Telvo_Import) is a 16-byte header and the records one after another. A record
 * is a 274-byte fixed part, the name in UTF-16 with its 0 unit, and extension blocks up to its
 * recordSize. Import sets a field's bit in charMask or paraMask when the sheet gave it.
 * Export reads charMask only of a style that is not a paragraph style, and paraMask never:
 * a paragraph style's fields count as they stand (docs/exchange-format.md, "What export
 * reads").
 *
 * Generated from src/hostformat/format_description.h by tools/derived-files.
 */
#ifndef TELVO_TELVO17_CSS_FORMAT_H
#define TELVO_TELVO17_CSS_FORMAT_H

/* Result block header. */
#define TELVO_RESULT_HEADER_SIZE 16
#define TELVO_RESULT_BLOCK_SIZE 0 /* uint32: 16 + all records */
#define TELVO_RESULT_FIRST_RECORD 4 /* uint32: always 16 */
#define TELVO_RESULT_FIXED_100 8 /* uint32: always 100 */
#define TELVO_RESULT_RECORD_COUNT 12 /* uint32 */
#define TELVO_RESULT_FIXED_100_VALUE 100

/* Host block header (Telvo_Export). */
#define TELVO_HOST_HEADER_SIZE 14
#define TELVO_HOST_VERSION 0 /* uint16 */
#define TELVO_HOST_SECTION_COUNT 2 /* uint16 */
#define TELVO_HOST_SECTION_OFFSET 4 /* uint32: 14 or more */
#define TELVO_HOST_ENTRY_COUNT 8 /* uint16: not 0, the entry chain is used */
#define TELVO_HOST_ENTRY_OFFSET 10 /* uint32 */
#define TELVO_HOST_LOWEST_VERSION 900
#define TELVO_HOST_HIGHEST_VERSION 1700

/* A section: a tag (2 in the high half, the name's unit count in the low half), the name with
 * its 0 unit, a uint32 data length, the data. */
#define TELVO_SECTION_TAG 0 /* uint32 */
#define TELVO_SECTION_REQUIRED_TAG 2
#define TELVO_SECTION_NAME 4

/* An entry: 36 fixed bytes, then its variable part. */
#define TELVO_ENTRY_FIXED_SIZE 36
#define TELVO_ENTRY_VARIABLE_LENGTH 22 /* uint32 */

/* The style table. The first record lies A + B + C bytes after the table header. */
#define TELVO_STYLES_TABLE_SIZE 4 /* uint32: 48 or less, no styles */
#define TELVO_STYLES_EMPTY_TABLE_SIZE 48
#define TELVO_STYLES_HEADER 8
#define TELVO_STYLES_LENGTH_A 8 /* uint16 */
#define TELVO_STYLES_LENGTH_B 36 /* uint16 */
#define TELVO_STYLES_LENGTH_C 38 /* uint16 */
#define TELVO_STYLES_RECORD_COUNT 40 /* uint16 */

/* A record's fixed part. */
#define TELVO_REC_FIXED_SIZE 274
#define TELVO_REC_NAME 274 /* UTF-16, with its 0 unit */
#define TELVO_REC_RECORD_SIZE 0 /* uint32: 274 + nameLength + all extension blocks */
#define TELVO_REC_STYLE_KIND 4 /* uint16: TELVO_KIND_ */
#define TELVO_REC_PARENT_INDEX 8 /* int16: 1-based position of the base style; 0 none */
#define TELVO_REC_FONT_SIZE 10 /* int16: negated twips */
#define TELVO_REC_FONT_WEIGHT 18 /* int16: 400 normal, 700 bold */
#define TELVO_REC_ITALIC 20 /* uint8: not 0: set */
#define TELVO_REC_UNDERLINE 21 /* uint8: not 0: set */
#define TELVO_REC_STRIKEOUT 22 /* uint8: not 0: set */
#define TELVO_REC_FONT_NAME_A 28 /* 32 bytes, Windows-1252 face name, 0-padded */
#define TELVO_REC_FONT_NAME_A_SIZE 32
#define TELVO_REC_FONT_NAME_W 76 /* 64 bytes, UTF-16 face name, at most 32 units, 0-padded */
#define TELVO_REC_FONT_NAME_W_SIZE 64
#define TELVO_REC_TEXT_COLOR 142 /* uint32: TELVO_NO_TEXT_COLOR */
#define TELVO_REC_BACK_COLOR 146 /* uint32: 0x50000000 or 0x80000000: no colour */
#define TELVO_REC_PARA_FLAGS 150 /* uint16: TELVO_ALIGN_, TELVO_PARAFLAG_ */
#define TELVO_REC_LEFT_INDENT 152 /* int16 */
#define TELVO_REC_RIGHT_INDENT 154 /* int16 */
#define TELVO_REC_FIRST_INDENT 156 /* int16: relative to leftIndent */
#define TELVO_REC_SPACE_BEFORE 158 /* int16 */
#define TELVO_REC_SPACE_AFTER 160 /* int16 */
#define TELVO_REC_LINE_SPACING 162 /* uint16: bit 15 set: exact height in the low 15 bits; clear: percent */
#define TELVO_REC_BORDER_FLAGS 164 /* uint16: TELVO_BORDER_ */
#define TELVO_REC_BORDER_WIDTH 166 /* uint16 */
#define TELVO_REC_BORDER_DISTANCE 168 /* uint16: counts when not 0 */
#define TELVO_REC_LIST_KIND 212 /* int16: TELVO_LIST_ */
#define TELVO_REC_LIST_WORD1 214 /* int16 */
#define TELVO_REC_LIST_BYTE1 216 /* uint8 */
#define TELVO_REC_LIST_WORD2 217 /* int16 */
#define TELVO_REC_LIST_WORD3 219 /* int16 */
#define TELVO_REC_LIST_WORD4 221 /* int16 */
#define TELVO_REC_LIST_WORD5 223 /* int16 */
#define TELVO_REC_BULLET_CHAR 225 /* uint8: TELVO_BULLET_ */
#define TELVO_REC_LIST_WORD6 226 /* int16 */
#define TELVO_REC_NAME_LENGTH 246 /* uint16: name bytes with the 0 unit */
#define TELVO_REC_CHAR_MASK 248 /* uint32: TELVO_CHAR_ */
#define TELVO_REC_PARA_MASK 252 /* uint32: TELVO_PARA_ */

#define TELVO_KIND_NONE 0
#define TELVO_KIND_PARAGRAPH 1
#define TELVO_KIND_CHARACTER 2

#define TELVO_NO_TEXT_COLOR 0x40000000UL
#define TELVO_NO_BACK_COLOR 0x50000000UL
#define TELVO_NO_BACK_COLOR_ALT 0x80000000UL

/* lineSpacing: bit 15 set, an exact height in twips in the low 15 bits; clear, a percentage. */
#define TELVO_LINE_SPACING_EXACT 0x8000

#define TELVO_ALIGN_MASK 0xC000
#define TELVO_ALIGN_LEFT 0x0000
#define TELVO_ALIGN_RIGHT 0x4000
#define TELVO_ALIGN_CENTER 0x8000
#define TELVO_ALIGN_JUSTIFY 0xC000
#define TELVO_PARAFLAG_KEEP_TOGETHER 0x0001
#define TELVO_PARAFLAG_KEEP_WITH_NEXT 0x0008
#define TELVO_PARAFLAG_PAGE_BREAK_BEFORE 0x0010
#define TELVO_PARAFLAG_WIDOW_CONTROL_2 0x0020
#define TELVO_PARAFLAG_WIDOW_CONTROL_3 0x0040
#define TELVO_PARAFLAG_WIDOW_CONTROL_4 0x0080

#define TELVO_BORDER_LEFT 0x0001
#define TELVO_BORDER_RIGHT 0x0002
#define TELVO_BORDER_TOP 0x0004
#define TELVO_BORDER_BOTTOM 0x0008
#define TELVO_BORDER_SIDES 0x000F
#define TELVO_BORDER_SINGLE 0x0020
#define TELVO_BORDER_DOUBLE 0x0040

#define TELVO_LIST_NOT_SET 0
#define TELVO_LIST_NONE 1
#define TELVO_LIST_BULLET 2
#define TELVO_LIST_DECIMAL 3
#define TELVO_LIST_LOWER_ALPHA 4
#define TELVO_LIST_UPPER_ALPHA 5
#define TELVO_LIST_UPPER_ROMAN 6
#define TELVO_LIST_LOWER_ROMAN 7

#define TELVO_BULLET_ROUND 0xB7
#define TELVO_BULLET_CIRCLE 0x6F
#define TELVO_BULLET_SQUARE 0x7F

/* charMask bits. */
#define TELVO_CHAR_FONT_NAME 0x00000001UL
#define TELVO_CHAR_FONT_SIZE 0x00000002UL
#define TELVO_CHAR_FONT_WEIGHT 0x00000004UL
#define TELVO_CHAR_ITALIC 0x00000008UL
#define TELVO_CHAR_UNDERLINE 0x00000010UL
#define TELVO_CHAR_STRIKEOUT 0x00000020UL
#define TELVO_CHAR_TEXT_COLOR 0x00000080UL
#define TELVO_CHAR_BACK_COLOR 0x00000100UL

/* paraMask bits. */
#define TELVO_PARA_ALIGNMENT 0x00000001UL
#define TELVO_PARA_LEFT_INDENT 0x00000002UL
#define TELVO_PARA_RIGHT_INDENT 0x00000004UL
#define TELVO_PARA_FIRST_INDENT 0x00000008UL
#define TELVO_PARA_SPACE_BEFORE 0x00000010UL
#define TELVO_PARA_SPACE_AFTER 0x00000020UL
#define TELVO_PARA_LINE_SPACING 0x00000040UL
#define TELVO_PARA_BORDER_FLAGS 0x00000080UL
#define TELVO_PARA_BORDER_WIDTH 0x00000100UL
#define TELVO_PARA_LIST_KIND 0x00000800UL
#define TELVO_PARA_LIST_WORD1 0x00001000UL
#define TELVO_PARA_LIST_WORD5 0x00008000UL
#define TELVO_PARA_BULLET_CHAR 0x00010000UL
#define TELVO_PARA_LIST_WORD6 0x00020000UL
#define TELVO_PARA_LIST_BYTE1 0x00040000UL
#define TELVO_PARA_LIST_WORD3 0x00080000UL
#define TELVO_PARA_PARA_FLAGS 0x00100000UL /* paraFlags bits 0 to 13 */

/* Extension blocks follow the name; each starts with its whole size and its id. */
#define TELVO_EXT_SIZE 0 /* uint32 */
#define TELVO_EXT_ID 4 /* uint32: TELVO_BLOCK_ */

/* A value block: a signed value with its unit. */
#define TELVO_VALUE_BLOCK_SIZE 24
#define TELVO_VALUE_UNIT 8 /* uint32: TELVO_UNIT_ */
#define TELVO_VALUE_FIXED_3 12 /* uint32: always 3 */
#define TELVO_VALUE_ZERO 16 /* uint32: always 0 */
#define TELVO_VALUE_VALUE 20 /* int32 */
#define TELVO_VALUE_FIXED_3_VALUE 3

#define TELVO_UNIT_HUNDREDTHS_EM 1
#define TELVO_UNIT_TWIPS 4
#define TELVO_UNIT_PERCENT 5

/* A keyword block: a code. */
#define TELVO_KEYWORD_BLOCK_SIZE 20
#define TELVO_KEYWORD_CODE 8 /* uint32: TELVO_CODE_ */

/* Extension ids, with the shape of their blocks. */
#define TELVO_BLOCK_DISPLAY 1 /* keyword, or table block */
#define TELVO_BLOCK_RELATIVE_FONT_SIZE 2 /* value, unit 1 or 5 */
#define TELVO_BLOCK_MARGIN_LEFT 4 /* value, unit 4 */
#define TELVO_BLOCK_MARGIN_TOP 5 /* value, unit 4 */
#define TELVO_BLOCK_MARGIN_RIGHT 6 /* value, unit 4 */
#define TELVO_BLOCK_MARGIN_BOTTOM 7 /* value, unit 4 */
#define TELVO_BLOCK_WHITE_SPACE 8 /* keyword */
#define TELVO_BLOCK_WIDTH 9 /* value, unit 1, 4 or 5 */
#define TELVO_BLOCK_RELATIVE_INDENT 12 /* value, unit 1 or 5 */
#define TELVO_BLOCK_POSITION 13 /* keyword */
#define TELVO_BLOCK_OFFSET_TOP 14 /* value, unit 1, 4 or 5 */
#define TELVO_BLOCK_OFFSET_LEFT 15 /* value, unit 1, 4 or 5 */
#define TELVO_BLOCK_OFFSET_RIGHT 16 /* value, unit 1, 4 or 5 */
#define TELVO_BLOCK_OFFSET_BOTTOM 17 /* value, unit 1, 4 or 5 */
#define TELVO_BLOCK_HEIGHT 18 /* value, unit 1, 4 or 5 */
#define TELVO_BLOCK_FLOAT 19 /* keyword */
#define TELVO_BLOCK_PAGE_BREAK_AFTER 20 /* keyword */
#define TELVO_BLOCK_PAGE_BREAK_BEFORE 21 /* keyword */

/* Keyword codes of display blocks. */
#define TELVO_CODE_INLINE 6
#define TELVO_CODE_BLOCK 7
#define TELVO_CODE_RUN_IN 8
#define TELVO_CODE_COMPACT 9
#define TELVO_CODE_MARKER 10
#define TELVO_CODE_TABLE 11 /* a table block */
#define TELVO_CODE_INLINE_TABLE 12 /* a table block */
#define TELVO_CODE_TABLE_ROW_GROUP 13
#define TELVO_CODE_TABLE_HEADER_GROUP 14
#define TELVO_CODE_TABLE_FOOTER_GROUP 15
#define TELVO_CODE_TABLE_ROW 16 /* a table block */
#define TELVO_CODE_TABLE_COLUMN_GROUP 17
#define TELVO_CODE_TABLE_COLUMN 18
#define TELVO_CODE_TABLE_CELL 19 /* a table block */
#define TELVO_CODE_TABLE_CAPTION 20
#define TELVO_CODE_NONE 21
#define TELVO_CODE_HIDDEN 22
#define TELVO_CODE_LIST_ITEM 23
/* Keyword codes of white-space blocks. */
#define TELVO_CODE_NORMAL 25
#define TELVO_CODE_PRE 26
#define TELVO_CODE_NOWRAP 27
/* Keyword codes of position blocks. */
#define TELVO_CODE_STATIC 28
#define TELVO_CODE_RELATIVE 29
#define TELVO_CODE_ABSOLUTE 30
#define TELVO_CODE_FIXED 31
/* Keyword codes of float, page-break-after, page-break-before blocks. */
#define TELVO_CODE_RIGHT 33
#define TELVO_CODE_LEFT 34
/* Keyword codes of page-break-after, page-break-before blocks. */
#define TELVO_CODE_ALWAYS 35
#define TELVO_CODE_AVOID 36
#define TELVO_CODE_AUTO 37

/* A table block: a display keyword block of a table code, then the payload. Offsets are from
 * the block's start; sides run left, top, right, bottom. */
#define TELVO_TABLE_BLOCK_SIZE 104
#define TELVO_TABLE_PAYLOAD 20
#define TELVO_TABLE_BORDER_WIDTHS 20 /* 4 x uint16, twips */
#define TELVO_TABLE_PADDINGS 28 /* 4 x uint16, twips */
#define TELVO_TABLE_BACK_COLOR 36 /* uint32 */
#define TELVO_TABLE_VERTICAL_ALIGN 40 /* uint8: 0 top, 1 middle, 2 bottom */
#define TELVO_TABLE_BORDER_COLORS 52 /* 4 x uint32 */
#define TELVO_TABLE_MASK 100 /* uint32 */
#define TELVO_TABLE_BORDER_WIDTH_BIT(side) (0x0001UL << (side))
#define TELVO_TABLE_PADDING_BIT(side) (0x0010UL << (side))
#define TELVO_TABLE_BORDER_COLOR_BIT(side) (0x0100UL << (side))
#define TELVO_TABLE_BACK_COLOR_BIT 0x1000UL
#define TELVO_TABLE_VERTICAL_ALIGN_BIT 0x2000UL

#endif
