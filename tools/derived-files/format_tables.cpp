// The tables of docs/exchange-format.md that list the format description's items.
#include <bit>
#include <string>
#include <string_view>
#include <vector>

#include "derived_outputs.h"
#include "format_text.h"
#include "hostformat/format_description.h"
#include "support_profile.h"

namespace telvo::derived {
namespace {

namespace hf = telvo::hostformat;
namespace format = hf::format;

// Marks text as Markdown code; the text must hold no backtick of its own.
std::string code(std::string_view text) {
    return std::string("`") + std::string(text) + "`";
}

// An empty cell still gets its bar, so the columns stay in line: the cells "a" and "" give "| a |
// |". Cells are not escaped, so a bar inside one would split it.
std::string row(const std::vector<std::string>& cells) {
    std::string line = "|";
    for (const std::string& cell : cells) {
        line += cell.empty() ? " |" : std::string(" ") + cell + " |";
    }
    return line + "\n";
}

// row() ends with a line break, so the bar added after it opens the separator line: two names give
// |---|---| below them. Each row of the table needs as many cells as there are names.
std::string head(const std::vector<std::string>& names) {
    std::string line = row(names) + "|";
    for (std::size_t i = 0; i < names.size(); ++i) {
        line += "---|";
    }
    return line + "\n";
}

// `paraFlags` bits 14–15 for a row that covers part of its field.
std::string fieldName(const format::RecordField& field) {
    // A row with bits 0 covers its whole field and shows only the name. Otherwise the ends of the
    // range are counted from both sides, so 31 is right only while bits is a 32-bit type. For
    // 0xC000 there are 14 trailing and 16 leading zeros, hence 14 to 15.
    std::string name = code(field.name);
    if (field.bits != 0) {
        name += std::string(" bits ") + std::to_string(std::countr_zero(field.bits)) + "–" +
                std::to_string(31 - std::countl_zero(field.bits));
    }
    return name;
}

// Gives the mask and the bit as one text with a space between, and maskBitTable() cuts it there
// again. Character bits are padded to 3 digits and paragraph bits to 6, so 0x10 in the character
// mask reads "char 0x010".
std::string maskBit(const format::RecordField& field) {
    if (field.bit == 0) {
        return "–";
    }
    const bool character = field.mask == format::Mask::character;
    std::string text = hex(field.bit, character ? 3 : 6);
    text[1] = 'x';
    return (character ? "char " : "para ") + text;
}

// Counts raw bytes as an area as well. The header's own test leaves them out, because records()
// has skipped those rows by then.
bool isArea(const format::RecordField& field) {
    return field.kind == format::ValueKind::ansiText ||
           field.kind == format::ValueKind::utf16Text || field.kind == format::ValueKind::bytes;
}

}  // namespace

// Prints a row for each entry of recordFields, so a field split into bit ranges appears several
// times with the same offset, while the header defines its macro once.
std::string recordFieldTable() {
    std::string text = head({"offset", "width", "name", "macro", "mask bit", "meaning"});
    for (const format::RecordField& field : format::recordFields) {
        // The header defines no macro for raw bytes, so the table must not name one.
        const bool hasMacro = field.kind != format::ValueKind::bytes;
        text += row({std::to_string(field.offset),
                     typeName(field.width, field.isSigned, isArea(field)), fieldName(field),
                     hasMacro ? code(std::string("TELVO_REC_") + macroCase(field.name)) : "–",
                     maskBit(field), std::string(field.note)});
    }
    return text;
}

// Lists the bits of the character mask and then those of the paragraph mask, each from the lowest
// up. One bit can stand for several rows: their names are joined with "and", and the macro comes
// from the first.
std::string maskBitTable() {
    std::string text = head({"mask", "bit", "macro", "field"});
    for (const format::Mask mask : {format::Mask::character, format::Mask::paragraph}) {
        for (std::uint32_t bit = 1; bit != 0; bit <<= 1) {
            std::string fields;
            const format::RecordField* first = nullptr;
            for (const format::RecordField& field : format::recordFields) {
                if (field.mask == mask && field.bit == bit) {
                    fields += std::string(fields.empty() ? "" : " and ") + fieldName(field);
                    first = first == nullptr ? &field : first;
                }
            }
            if (first != nullptr) {
                // The bit is not 0 inside this loop, so maskBit() returns the form with a space
                // and not the lone dash.
                const std::string bitText = maskBit(*first);
                const std::size_t space = bitText.find(' ');
                text += row({bitText.substr(0, space), bitText.substr(space + 1),
                             code(bitMacro(*first)), fields});
            }
        }
    }
    return text;
}

// The macro is put together here and again in extensionBlocks() of the header, so a new prefix
// must be changed in both places.
std::string extensionIdTable() {
    std::string text = head({"id", "macro", "property", "shape"});
    for (const format::ExtensionKind& kind : format::extensionKinds) {
        text += row({std::to_string(kind.id),
                     code(std::string("TELVO_BLOCK_") + std::string(kind.macro)),
                     std::string(kind.name), std::string(kind.note)});
    }
    return text;
}

// A row for each list of codes, naming every block that holds that list.
std::string keywordCodeTable() {
    std::string text = head({"block", "codes"});
    // Points at the kinds that a row has already named, so a list shared by several kinds gives
    // one row, at the place of the first of them.
    std::vector<const format::ExtensionKind*> done;
    for (const format::ExtensionKind& kind : format::extensionKinds) {
        if (kind.shape != format::Shape::keyword || std::ranges::find(done, &kind) != done.end()) {
            continue;
        }
        std::string blocks;
        for (const format::ExtensionKind& other : format::extensionKinds) {
            if (other.shape == format::Shape::keyword &&
                std::ranges::equal(other.codes, kind.codes, [](const auto& a, const auto& b) {
                    // The lists must agree in numbers, names and order; the same codes in another
                    // order get their own row.
                    return a.code == b.code && a.name == b.name;
                })) {
                blocks += std::string(blocks.empty() ? "" : ", ") + std::string(other.name);
                // The inner loop meets kind itself too, so it is named and marked without a case
                // of its own.
                done.push_back(&other);
            }
        }
        std::string codes;
        for (const format::Named& named : kind.codes) {
            codes += std::string(codes.empty() ? "" : ", ") + std::to_string(named.code) + " " +
                     std::string(named.name);
        }
        text += row({blocks, codes});
    }
    return text;
}

// Prints a row for each payload field and then one for the mask, which is added by hand after the
// loop, as in tableBlock().
std::string tablePayloadTable() {
    std::string text = head({"offset", "width", "macro", "field", "mask bit"});
    for (const format::TablePayloadField& field : format::tablePayloadFields) {
        std::string width = typeName(field.width, false, false);
        std::string macro = macroCase(field.name);
        std::string bit = hex(field.maskBit, 4);
        bit[1] = 'x';
        // Only the bit macro loses the plural's s. The macro column below calls macroCase() again
        // and keeps it, as the header does for the offset.
        if (field.perSide) {
            width += std::string(" ×") + std::to_string(format::sideCount);
            macro.pop_back();  // the plural's s
            bit += std::string(" << side (`TELVO_TABLE_") + macro + "_BIT(side)`)";
        } else {
            bit += std::string(" (`TELVO_TABLE_") + macro + "_BIT`)";
        }
        // Drops the first word of the label, so "abc def" gives "def". A label without a space
        // stays whole: find returns npos, and npos + 1 wraps to 0.
        std::string meaning(field.label.substr(field.label.find(' ') + 1));
        if (field.kind == format::ValueKind::twips) {
            meaning += ", twips";
        } else if (field.kind == format::ValueKind::verticalAlign) {
            // For this kind the list of codes replaces the label instead of following it.
            meaning.clear();
            for (const format::Named& n : format::verticalAlignments) {
                meaning += std::string(meaning.empty() ? "" : ", ") + std::to_string(n.code) + " " +
                           std::string(n.name);
            }
        }
        text += row({std::to_string(field.offset), width,
                     code(std::string("TELVO_TABLE_") + macroCase(field.name)), meaning, bit});
    }
    text += row({std::to_string(hf::extblock::table::mask.offset), "uint32",
                 code("TELVO_TABLE_MASK"), "the mask", ""});
    return text;
}

// The three shapes of an extension block, with the numbers the format gives them.
std::string extensionShapes() {
    namespace ext = hf::extblock;
    std::string units;
    for (const format::Named& unit : format::valueUnits) {
        units += std::string(units.empty() ? "" : ", ") + std::to_string(unit.code) + " " +
                 std::string(unit.name);
    }
    std::string tables;
    // The outer loop sets the order of the list. A table code that words::display does not name is
    // left out without an error, so the two lists must be kept in step.
    for (const std::uint32_t tableCode : format::tableDisplayCodes) {
        for (const format::Named& named : format::words::display) {
            if (named.code == tableCode) {
                tables += std::string(tables.empty() ? "" : ", ") + std::to_string(named.code) +
                          " " + std::string(named.name);
            }
        }
    }
    // The std::string at the front makes each + in the chain join strings from left to right; two
    // bare literals could not be added. Offsets and sizes come from the constants, but the macro
    // names are typed in and must follow the header.
    return std::string(
               "Extension blocks follow the name up to `recordSize`. Each starts with its "
               "whole size, a\nuint32 at ") +
           std::to_string(format::blockSizeField.offset) +
           " (`TELVO_EXT_SIZE`), and its id, a uint32 at " +
           std::to_string(format::blockIdField.offset) + " (`TELVO_EXT_ID`). Three shapes:\n\n" +
           "- A **value block**, " + std::to_string(ext::value::size) +
           " bytes (`TELVO_VALUE_BLOCK_SIZE`): a uint32 unit at " +
           std::to_string(ext::value::unit.offset) +
           " (`TELVO_VALUE_UNIT`, `TELVO_UNIT_`: " + units + "), " +
           std::to_string(ext::value::fixed3Value) + " at " +
           std::to_string(ext::value::fixed3.offset) + ", 0 at " +
           std::to_string(ext::value::zero.offset) + " and an int32 value at " +
           std::to_string(ext::value::value.offset) + " (`TELVO_VALUE_VALUE`).\n" +
           "- A **keyword block**, " + std::to_string(ext::keyword::size) +
           " bytes (`TELVO_KEYWORD_BLOCK_SIZE`): a uint32 code at " +
           std::to_string(ext::keyword::code.offset) +
           " (`TELVO_KEYWORD_CODE`), one of the keyword codes below.\n" + "- A **table block**, " +
           std::to_string(ext::table::size) +
           " bytes (`TELVO_TABLE_BLOCK_SIZE`): a display keyword block whose code is one of " +
           tables + ", followed by the table payload.\n";
}

// Only forwards, so the page's layout is changed in the profile code and not here.
std::string supportPage() {
    return formatsupport::supportMarkdown();
}

}  // namespace telvo::derived
