// include/telvo/telvo17_css_format.h: the offsets, bits, ids and codes of the format description
// as C89 macros.
#include <cstdint>
#include <string>
#include <string_view>

#include "derived_outputs.h"
#include "format_text.h"
#include "hostformat/exchange_block.h"
#include "hostformat/format_description.h"
#include "hostformat/style_record.h"

namespace telvo::derived {
namespace {

namespace hf = hostformat;
namespace format = hf::format;
namespace ext = hf::extblock;
namespace record = hf::record;

// Collects the header as one growing string. Nothing is reordered or checked, so the order of the
// calls is the order of the lines in the result.
class Header {
  public:
    // The text goes in unchanged, so it must not hold the sign that closes a C comment.
    void comment(std::string_view text) {
        text_ += "/* ";
        text_ += text;
        text_ += " */\n";
    }
    // The value is written as it stands: a caller that needs a UL suffix or parentheses puts them
    // into the string.
    void define(std::string_view name, const std::string& value, std::string_view note = {}) {
        text_ += "#define ";
        text_ += name;
        text_ += ' ';
        text_ += value;
        if (!note.empty()) {
            text_ += " /* ";
            text_ += note;
            text_ += " */";
        }
        text_ += '\n';
    }
    // Numbers come out in decimal without a suffix; masks and colours go through hex() and the
    // string overload instead.
    void define(std::string_view name, std::uint64_t value, std::string_view note = {}) {
        define(name, std::to_string(value), note);
    }
    // Defines the macro as the field's offset and puts the C type in front of the note. The size
    // comes from field.width and the sign from T: a 4-byte unsigned field with the note "always 0"
    // gets "uint32: always 0".
    template <std::integral T>
    void field(std::string_view name, hf::Field<T> field, std::string_view note = {}) {
        std::string text = typeName(field.width, std::is_signed_v<T>, false);
        if (!note.empty()) {
            text += ": ";
            text += note;
        }
        define(name, field.offset, text);
    }
    // Adds the text without comment signs, for blank lines, preprocessor lines and comments that
    // span several lines.
    void line(std::string_view text = {}) {
        text_ += text;
        text_ += '\n';
    }
    std::string text() const { return text_; }

  private:
    std::string text_;
};

// The macro prefixes a note refers to, "TELVO_KIND_" of "... (`TELVO_KIND_`)"; empty for none.
std::string referencedMacros(std::string_view note) {
    std::string refs;
    // Each hit stands on the opening backtick, so at + 1 is the start of the macro name and also
    // the place to search on from. If the closing backtick is absent, end is npos and substr takes
    // the rest of the note.
    for (std::size_t at = note.find("`TELVO_"); at != std::string_view::npos;
         at = note.find("`TELVO_", at + 1)) {
        const std::size_t end = note.find('`', at + 1);
        if (!refs.empty()) {
            refs += ", ";
        }
        refs += note.substr(at + 1, end - at - 1);
    }
    return refs;
}

// The cast matters where char is signed: the bytes of a UTF-8 sequence are negative there and
// would pass as less than 0x80.
bool isAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// A record field's note in the header: the macros its values have, or the note itself when it
// is plain ASCII, without its quotes.
std::string headerNote(const format::RecordField& field) {
    // Several rows can share one offset when each covers some bits of the same field. The header
    // has one macro for that offset, so the notes of all its rows are gathered here, whichever of
    // them was passed in.
    std::string refs;
    std::string plain;
    for (const format::RecordField& row : format::recordFields) {
        if (row.offset != field.offset) {
            continue;
        }
        const std::string rowRefs = referencedMacros(row.note);
        if (!rowRefs.empty()) {
            refs += refs.empty() ? rowRefs : std::string(", ") + rowRefs;
        } else if (plain.empty() && isAscii(row.note)) {
            // Only the first usable plain note is kept, while macro names are joined from all the
            // rows. The backticks are Markdown and are left out.
            for (const char c : row.note) {
                if (c != '`') {
                    plain += c;
                }
            }
        }
    }
    // Macro names win over prose: if one row names macros and another has a plain note, the plain
    // note is dropped.
    if (!refs.empty()) {
        return refs;
    }
    if (!plain.empty()) {
        return plain;
    }
    // The type in the header cannot show that a value is stored negated, so this kind gets a note
    // even when its row has none that can be used.
    return field.kind == format::ValueKind::negatedTwips ? "negated twips" : "";
}

// Writes the layouts that surround the records. field() is for offsets whose type is known,
// define() for sizes, constants and bare offsets. Numbers inside the notes, such as "always 16" or
// "36 fixed bytes", are typed by hand and do not follow the constants.
void resultAndHostBlocks(Header& h) {
    namespace rh = hf::resultheader;
    h.comment("Result block header.");
    h.define("TELVO_RESULT_HEADER_SIZE", rh::size);
    h.field("TELVO_RESULT_BLOCK_SIZE", rh::blockSize, "16 + all records");
    h.field("TELVO_RESULT_FIRST_RECORD", rh::firstRecordOffset, "always 16");
    h.field("TELVO_RESULT_FIXED_100", rh::fixed100, "always 100");
    h.field("TELVO_RESULT_RECORD_COUNT", rh::recordCount);
    h.define("TELVO_RESULT_FIXED_100_VALUE", rh::fixed100Value);
    h.line();

    namespace hh = hf::hostheader;
    h.comment("Host block header (Telvo_Export).");
    h.define("TELVO_HOST_HEADER_SIZE", hh::size);
    h.field("TELVO_HOST_VERSION", hh::version);
    h.field("TELVO_HOST_SECTION_COUNT", hh::sectionCount);
    h.field("TELVO_HOST_SECTION_OFFSET", hh::sectionOffset, "14 or more");
    h.field("TELVO_HOST_ENTRY_COUNT", hh::entryCount, "not 0, the entry chain is used");
    h.field("TELVO_HOST_ENTRY_OFFSET", hh::entryOffset);
    h.define("TELVO_HOST_LOWEST_VERSION", hh::lowestVersion);
    h.define("TELVO_HOST_HIGHEST_VERSION", hh::highestVersion);
    h.line();

    // A comment of two lines brings its own comment signs, because comment() would close it at the
    // end of the first.
    h.line(
        "/* A section: a tag (2 in the high half, the name's unit count in the low half), the name "
        "with");
    h.line(" * its 0 unit, a uint32 data length, the data. */");
    h.field("TELVO_SECTION_TAG", hf::section::tag);
    h.define("TELVO_SECTION_REQUIRED_TAG", hf::section::requiredTag);
    h.define("TELVO_SECTION_NAME", hf::section::nameOffset);
    h.line();

    h.comment("An entry: 36 fixed bytes, then its variable part.");
    h.define("TELVO_ENTRY_FIXED_SIZE", hf::entry::fixedSize);
    h.field("TELVO_ENTRY_VARIABLE_LENGTH", hf::entry::variableLength);
    h.line();

    namespace st = hf::styletable;
    h.comment("The style table. The first record lies A + B + C bytes after the table header.");
    h.field("TELVO_STYLES_TABLE_SIZE", st::tableSize, "48 or less, no styles");
    h.define("TELVO_STYLES_EMPTY_TABLE_SIZE", st::emptyTableSize);
    h.define("TELVO_STYLES_HEADER", st::headerOffset);
    h.field("TELVO_STYLES_LENGTH_A", st::lengthA);
    h.field("TELVO_STYLES_LENGTH_B", st::lengthB);
    h.field("TELVO_STYLES_LENGTH_C", st::lengthC);
    h.field("TELVO_STYLES_RECORD_COUNT", st::recordCount);
    h.line();
}

// Writes a macro for each entry of a code list. With digits 0 the code is decimal and the suffix
// is ignored; otherwise it is hex, padded to that many digits. A name fooBar with code 5 and
// digits 4 gives FOO_BAR and 0x0005 after the prefix.
void named(Header& h, std::string_view prefix, std::span<const format::Named> names, int digits,
           std::string_view suffix = "", bool digitsApart = false) {
    for (const format::Named& n : names) {
        h.define(std::string(prefix) + macroCase(n.name, digitsApart),
                 digits == 0 ? std::to_string(n.code) : hex(n.code, digits) + std::string(suffix));
    }
}

// Writes the offsets of the fixed part first, then the values that its fields can hold, group by
// group.
void records(Header& h) {
    h.comment("A record's fixed part.");
    h.define("TELVO_REC_FIXED_SIZE", record::fixedPartSize);
    h.define("TELVO_REC_NAME", record::nameOffset, "UTF-16, with its 0 unit");
    // Only neighbouring rows are compared, so rows that share an offset must stay next to each
    // other in recordFields, or the field's macro is written again. The first row gives the name
    // and type.
    const format::RecordField* previous = nullptr;
    for (const format::RecordField& field : format::recordFields) {
        // Raw byte areas get no macro. They also leave previous alone, so they do not hide a row
        // that follows at the same offset.
        if (field.kind == format::ValueKind::bytes ||
            (previous != nullptr && previous->offset == field.offset)) {
            continue;
        }
        previous = &field;
        const bool isArea =
            field.kind == format::ValueKind::ansiText || field.kind == format::ValueKind::utf16Text;
        const std::string macro = std::string("TELVO_REC_") + macroCase(field.name);
        std::string note = typeName(field.width, field.isSigned, isArea);
        // The sizes of text areas are followed by a comma and number types by a colon, as in "64
        // bytes, note" and "uint16: note".
        if (const std::string more = headerNote(field); !more.empty()) {
            note += isArea ? std::string(", ") + more : std::string(": ") + more;
        }
        h.define(macro, field.offset, note);
        // The size is in bytes for UTF-16 areas too, not in code units.
        if (isArea) {
            h.define(macro + "_SIZE", field.width);
        }
    }
    h.line();
    named(h, "TELVO_KIND_", format::styleKinds, 0);
    h.line();
    // The UL suffix fixes the type of these 32-bit constants. Without it the type of a hex literal
    // depends on how wide int is on the platform.
    h.define("TELVO_NO_TEXT_COLOR", hex(record::noTextColor, 8) + "UL");
    h.define("TELVO_NO_BACK_COLOR", hex(record::noBackColor, 8) + "UL");
    h.define("TELVO_NO_BACK_COLOR_ALT", hex(record::noBackColorAlt, 8) + "UL");
    h.line();
    h.comment(
        "lineSpacing: bit 15 set, an exact height in twips in the low 15 bits; clear, a "
        "percentage.");
    h.define("TELVO_LINE_SPACING_EXACT", hex(record::lineSpacingExact, 4));
    h.line();
    h.define("TELVO_ALIGN_MASK", hex(record::paraflag::alignMask, 4));
    named(h, "TELVO_ALIGN_", format::alignments, 4);
    // Only the paragraph flags set digitsApart, which puts an underscore between a letter and a
    // digit: a name ab1 gives AB_1, not AB1.
    named(h, "TELVO_PARAFLAG_", format::paragraphFlags, 4, "", true);
    h.line();
    // The sides' mask after the sides.
    for (const format::Named& n : format::borderFlags) {
        h.define(std::string("TELVO_BORDER_") + macroCase(n.name), hex(n.code, 4));
        // The mask is written when the loop meets the bottom flag, so borderFlags must keep that
        // entry or TELVO_BORDER_SIDES disappears from the header.
        if (n.code == record::borderflag::bottom) {
            h.define("TELVO_BORDER_SIDES", hex(record::borderflag::sides, 4));
        }
    }
    h.line();
    h.define("TELVO_LIST_NOT_SET", static_cast<std::uint64_t>(record::listNotSet));
    named(h, "TELVO_LIST_", format::listKinds, 0);
    h.line();
    named(h, "TELVO_BULLET_", format::bulletChars, 2);
    h.line();
}

// The paraFlags bits a row covers, as "bits 0 to 13".
std::string bitRange(std::uint32_t bits) {
    // The bits must not be 0, as there is no lowest or highest bit then. For 0x3FFF there are no
    // trailing and 18 leading zeros, which gives low 0 and high 31 - 18 = 13. Gaps between the two
    // ends do not show.
    const int low = std::countr_zero(bits);
    const int high = 31 - std::countl_zero(bits);
    return std::string("paraFlags bits ") + std::to_string(low) + " to " + std::to_string(high);
}

// Goes through the bits of one mask from the lowest up and asks fieldOfBit for the row that names
// each. Bits without a row give no line.
void maskBits(Header& h, format::Mask mask, std::string_view title) {
    h.comment(title);
    std::uint32_t done = 0;
    // After bit 31 the shift leaves 0, which is well defined for an unsigned type and ends the
    // loop after 32 rounds.
    for (std::uint32_t bit = 1; bit != 0; bit <<= 1) {
        const format::RecordField* field = format::fieldOfBit(mask, bit);
        if (field == nullptr || (done & bit) != 0) {
            continue;
        }
        done |= bit;
        // Several mask bits can belong to parts of the one paraFlags field, so such a row also
        // says which bits of the field it covers.
        const bool split = field->bits != 0 && field->kind == format::ValueKind::paraFlagSet;
        h.define(bitMacro(*field), hex(bit, 8) + "UL", split ? bitRange(field->bits) : "");
    }
    h.line();
}

// Writes the common start of a block, then the value and keyword shapes, and last the ids and
// keyword codes. The table shape follows in tableBlock().
void extensionBlocks(Header& h) {
    h.comment("Extension blocks follow the name; each starts with its whole size and its id.");
    h.define("TELVO_EXT_SIZE", format::blockSizeField.offset, "uint32");
    h.define("TELVO_EXT_ID", format::blockIdField.offset, "uint32: TELVO_BLOCK_");
    h.line();
    h.comment("A value block: a signed value with its unit.");
    h.define("TELVO_VALUE_BLOCK_SIZE", ext::value::size);
    h.field("TELVO_VALUE_UNIT", ext::value::unit, "TELVO_UNIT_");
    // The note takes its number from the same constant as the macro below, so the two agree.
    h.field("TELVO_VALUE_FIXED_3", ext::value::fixed3,
            std::string("always ") + std::to_string(ext::value::fixed3Value));
    h.field("TELVO_VALUE_ZERO", ext::value::zero, "always 0");
    h.field("TELVO_VALUE_VALUE", ext::value::value);
    h.define("TELVO_VALUE_FIXED_3_VALUE", ext::value::fixed3Value);
    h.line();
    named(h, "TELVO_UNIT_", format::valueUnits, 0);
    h.line();
    h.comment("A keyword block: a code.");
    h.define("TELVO_KEYWORD_BLOCK_SIZE", ext::keyword::size);
    h.field("TELVO_KEYWORD_CODE", ext::keyword::code, "TELVO_CODE_");
    h.line();
    h.comment("Extension ids, with the shape of their blocks.");
    for (const format::ExtensionKind& kind : format::extensionKinds) {
        h.define(std::string("TELVO_BLOCK_") + std::string(kind.macro), kind.id, kind.note);
    }
    h.line();
    // A new heading is written whenever the list of blocks changes. The codes are sorted by number
    // and not by block, so the same heading can come up again if the codes of two lists alternate.
    std::string blocks;
    for (const KeywordCode& code : keywordCodes()) {
        if (code.blocks != blocks) {
            blocks = code.blocks;
            h.comment(std::string("Keyword codes of ") + blocks + " blocks.");
        }
        // The macro holds the word but not the block, so a word must have the same code in each
        // block that uses it; otherwise one macro would be defined twice with different values.
        h.define(std::string("TELVO_CODE_") + macroCase(code.word), code.code,
                 code.tableBlock ? "a table block" : "");
    }
    h.line();
}

// Writes the payload offsets, then the mask's offset, then the macros for the bits in that mask.
void tableBlock(Header& h) {
    namespace table = ext::table;
    h.line(
        "/* A table block: a display keyword block of a table code, then the payload. Offsets are "
        "from");
    h.line(" * the block's start; sides run left, top, right, bottom. */");
    h.define("TELVO_TABLE_BLOCK_SIZE", table::size);
    h.define("TELVO_TABLE_PAYLOAD", table::payloadOffset);
    for (const format::TablePayloadField& field : format::tablePayloadFields) {
        // For a field with a value per side, width is the size of one value, so four 2-byte values
        // read "4 x uint16".
        std::string note = typeName(field.width, false, false);
        if (field.perSide) {
            note = std::to_string(format::sideCount) + " x " + note;
        }
        if (field.kind == format::ValueKind::twips) {
            note += ", twips";
        } else if (field.kind == format::ValueKind::verticalAlign) {
            // The header has no macros for the vertical alignment codes, so the note lists each
            // number with its name.
            std::string codes;
            for (const format::Named& n : format::verticalAlignments) {
                codes += std::string(codes.empty() ? "" : ", ") + std::to_string(n.code) + " " +
                         std::string(n.name);
            }
            note += std::string(": ") + codes;
        }
        h.define(std::string("TELVO_TABLE_") + macroCase(field.name), field.offset, note);
    }
    h.field("TELVO_TABLE_MASK", table::mask);
    // Two passes over the same fields: this one writes the macros that take a side, the next the
    // plain bits.
    for (const format::TablePayloadField& field : format::tablePayloadFields) {
        std::string name = macroCase(field.name);
        if (field.perSide) {
            // Relies on the names of per-side fields ending in a single s: fooBars gives FOO_BARS
            // and then FOO_BAR.
            name.pop_back();  // the plural's s
            // maskBit is the bit of side 0 and the sides use the bits that follow it, in the order
            // left, top, right, bottom. With maskBit 0x0001, side 2 gives 0x0004, the right side.
            h.define(std::string("TELVO_TABLE_") + name + "_BIT(side)",
                     std::string("(") + hex(field.maskBit, 4) + "UL << (side))");
        }
    }
    for (const format::TablePayloadField& field : format::tablePayloadFields) {
        if (!field.perSide) {
            h.define(std::string("TELVO_TABLE_") + macroCase(field.name) + "_BIT",
                     hex(field.maskBit, 4) + "UL");
        }
    }
    h.line();
}

}  // namespace

// Builds the whole file in one Header, with the include guard around the macros. No macro uses
// another one, so the order of the parts matters only to the reader.
std::string formatHeader() {
    Header h;
    h.line("/*");
    h.line(" * telvo17_css: the layout of the blocks a host exchanges with the filter.");
    h.line(" *");
    h.line(
        " * Offsets are in bytes from the start of the structure named; every field is "
        "little-endian at");
    h.line(
        " * any alignment, so read and write them byte by byte or with memcpy. Lengths are twips "
        "unless");
    h.line(" * noted; colours are 0x00BBGGRR. docs/exchange-format.md describes each field.");
    h.line(" *");
    // The sizes 16 and 274 are plain text here, not taken from the size constants, so a changed
    // layout needs this text changed by hand.
    h.line(
        " * A result block (Telvo_Import) is a 16-byte header and the records one after another. A "
        "record");
    h.line(
        " * is a 274-byte fixed part, the name in UTF-16 with its 0 unit, and extension blocks up "
        "to its");
    h.line(
        " * recordSize. Import sets a field's bit in charMask or paraMask when the sheet gave it.");
    h.line(
        " * Export reads charMask only of a style that is not a paragraph style, and paraMask "
        "never:");
    h.line(
        " * a paragraph style's fields count as they stand (docs/exchange-format.md, \"What "
        "export");
    h.line(" * reads\").");
    h.line(" *");
    h.line(" * Generated from src/hostformat/format_description.h by tools/derived-files.");
    h.line(" */");
    h.line("#ifndef TELVO_TELVO17_CSS_FORMAT_H");
    h.line("#define TELVO_TELVO17_CSS_FORMAT_H");
    h.line();
    resultAndHostBlocks(h);
    records(h);
    maskBits(h, format::Mask::character, "charMask bits.");
    maskBits(h, format::Mask::paragraph, "paraMask bits.");
    extensionBlocks(h);
    tableBlock(h);
    h.line("#endif");
    return h.text();
}

}  // namespace telvo::derived
