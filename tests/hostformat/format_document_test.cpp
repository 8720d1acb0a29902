// docs/exchange-format.md states what the format description states: every field, mask bit,
// extension id, keyword code, table payload field and filter-info field has its row in the
// document's tables, with the same offset, width, bit and name, and no row is left over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hostformat/format_description.h"

namespace {

namespace format = telvo::hostformat::format;

using Row = std::vector<std::string>;

// Strips spaces at both ends but no tabs, and keeps those inside. Text made of spaces alone gives
// an empty string, which is how an empty table cell arrives.
std::string trimmed(std::string_view text) {
    const auto begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(begin, text.find_last_not_of(' ') - begin + 1));
}

// The body rows of every table under the heading, up to the next heading of any level.
std::vector<Row> tablesUnder(std::string_view heading) {
    // The path is joined from adjacent string literals, so TELVO_DOCS_DIR has to be a literal
    // itself. The document is read anew on each call.
    std::ifstream file(TELVO_DOCS_DIR "/exchange-format.md");
    EXPECT_TRUE(file) << "cannot read docs/exchange-format.md";
    std::vector<Row> rows;
    bool inside = false;
    bool header = true;
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with("#")) {
            // For "## Style record" the first space is at 2, so the text from 3 on is compared. In
            // a line without a space, npos + 1 wraps to 0 and the whole line is compared. The
            // wanted heading must match in full, not just at its start.
            inside = trimmed(std::string_view(line).substr(line.find(' ') + 1)) == heading;
            continue;
        }
        if (!inside || !line.starts_with("|")) {
            // Text between two tables sets the flag again, so each of several tables under one
            // heading has its own column line left out.
            header = true;
            continue;
        }
        // A table's first line names its columns, its second underlines them.
        if (header || line.starts_with("|---")) {
            header = false;
            continue;
        }
        Row row;
        // With the leading bar gone, each cell ends at the next bar: "| 0 | uint16 |" gives "0"
        // and "uint16". What follows the last bar is dropped, and a bar inside a cell would split
        // it in two.
        std::string_view rest = std::string_view(line).substr(1);
        for (auto bar = rest.find('|'); bar != std::string_view::npos; bar = rest.find('|')) {
            row.push_back(trimmed(rest.substr(0, bar)));
            rest.remove_prefix(bar + 1);
        }
        rows.push_back(std::move(row));
    }
    // Catches a renamed heading or a vanished table by name, before the callers compare counts.
    EXPECT_FALSE(rows.empty()) << "no table under \"" << heading << "\"";
    return rows;
}

// The digits are a minimum width, padded with zeros: hex(0x40, 3) is "0x040". A 32-bit value needs
// at most eight digits, which fit the buffer along with the prefix and the closing null.
std::string hex(std::uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*x", digits, static_cast<unsigned>(value));
    return text;
}

// The parts one after another.
template <typename... Parts>
std::string joined(const Parts&... parts) {
    // The fold over the comma operator appends the parts from left to right. Each part only has to
    // convert to a string_view, so literals and strings can be mixed.
    std::string out;
    (out.append(std::string_view(parts)), ...);
    return out;
}

// The width counts bytes, the type name bits: a signed field of width 2 is "int16".
std::string typeName(std::size_t width, bool isSigned) {
    return joined(isSigned ? "int" : "uint", std::to_string(8 * width));
}

std::string quoted(std::string_view name) {
    return joined("`", name, "`");
}

// Character bits are written with three hex digits and paragraph bits with six. The document has
// to use the same padding, because the cells are compared as text.
std::string maskText(format::Mask mask, std::uint32_t bit) {
    return mask == format::Mask::character ? joined("char ", hex(bit, 3))
                                           : joined("para ", hex(bit, 6));
}

// The rows of a field that shares its bytes with another name the bits they cover.
bool sharesBytes(const format::RecordField& field) {
    return field.bits != 0;
}

TEST(FormatDocument, EveryRecordFieldHasItsRow) {
    const std::vector<Row> rows = tablesUnder("Style record");
    // Two kinds of table stand under this heading, told apart by their cell count: six cells for a
    // field, four for a mask bit, which the next test reads.
    std::vector<Row> fieldRows;
    std::ranges::copy_if(rows, std::back_inserter(fieldRows),
                         [](const Row& row) { return row.size() == 6; });
    // Stops the test when the counts differ, because the loop reads both lists with the same
    // index. Rows must therefore follow the order of the description.
    ASSERT_EQ(fieldRows.size(), format::recordFields.size());
    for (std::size_t i = 0; i < fieldRows.size(); ++i) {
        const format::RecordField& field = format::recordFields[i];
        const Row& row = fieldRows[i];
        SCOPED_TRACE(field.name);
        EXPECT_EQ(row[0], std::to_string(field.offset));
        // Text and byte areas are documented by their size, such as "64 bytes" for a width of 64;
        // the other kinds by an integer type.
        const bool isArea = field.kind == format::ValueKind::ansiText ||
                            field.kind == format::ValueKind::utf16Text ||
                            field.kind == format::ValueKind::bytes;
        EXPECT_EQ(row[1], isArea ? joined(std::to_string(field.width), " bytes")
                                 : typeName(field.width, field.isSigned));
        // A field that covers part of its bytes continues with its bits after the quoted name, so
        // the start is compared; otherwise the whole cell must be the name.
        EXPECT_TRUE(sharesBytes(field) ? row[2].starts_with(joined(quoted(field.name), " bits "))
                                       : row[2] == quoted(field.name))
            << row[2];
        // A field without a mask bit has a dash in this cell rather than an empty one.
        EXPECT_EQ(row[4], field.bit == 0 ? "–" : maskText(field.mask, field.bit));
    }
}

TEST(FormatDocument, EveryMaskBitHasItsRow) {
    std::vector<std::pair<std::string, std::string>> expected;
    for (const format::RecordField& field : format::recordFields) {
        // Comparing addresses keeps just the field that fieldOfBit gives for the bit, so a bit
        // shared by two fields, as with the two font names, is expected once.
        if (field.bit == 0 || format::fieldOfBit(field.mask, field.bit) != &field) {
            continue;
        }
        expected.emplace_back(maskText(field.mask, field.bit), quoted(field.name));
    }
    // Both lists are sorted, so this table may be in an order of its own. Duplicates survive the
    // sort, so a bit documented twice still fails.
    std::ranges::sort(expected);
    std::vector<std::pair<std::string, std::string>> documented;
    for (const Row& row : tablesUnder("Style record")) {
        // The first two cells, mask and bit, are joined with a space to give the form that
        // maskText builds.
        if (row.size() == 4) {
            // "`fontNameA` and `fontNameW`", "`paraFlags` bits 0–13": the first name.
            documented.emplace_back(row[0] + " " + row[1],
                                    row[3].substr(0, row[3].find('`', 1) + 1));
        }
    }
    std::ranges::sort(documented);
    EXPECT_EQ(documented, expected);
}

TEST(FormatDocument, EveryExtensionIdHasItsRow) {
    const std::vector<Row> rows = tablesUnder("Extension blocks");
    // The rows are compared by position, so an id must be documented in the same place as in the
    // description.
    ASSERT_EQ(rows.size(), format::extensionKinds.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const format::ExtensionKind& kind = format::extensionKinds[i];
        SCOPED_TRACE(kind.name);
        EXPECT_EQ(rows[i][0], std::to_string(kind.id));
        EXPECT_EQ(rows[i][2], kind.name);
        // Just the leading word is fixed; the cell may go on with free text.
        EXPECT_TRUE(
            rows[i][3].starts_with(kind.shape == format::Shape::keyword ? "keyword" : "value"))
            << rows[i][3];
    }
}

TEST(FormatDocument, EveryKeywordCodeHasItsWord) {
    const std::vector<Row> rows = tablesUnder("Keyword codes");
    std::set<std::string> listed;
    for (const format::ExtensionKind& kind : format::extensionKinds) {
        if (kind.shape != format::Shape::keyword) {
            continue;
        }
        SCOPED_TRACE(kind.name);
        std::string codes;
        // Builds the cell as the document has to spell it: code, space, word, with ", " between
        // the pairs, in the description's order.
        for (const format::Named& code : kind.codes) {
            codes += joined(codes.empty() ? "" : ", ", std::to_string(code.code), " ", code.name);
        }
        // A row may name several blocks of the same codes: "page-break-after, page-break-before".
        const auto row = std::ranges::find_if(rows, [&](const Row& r) {
            // Skipping white space before each read drops the blank after a comma, so the names
            // compare whole. At the end of the cell the read fails and the loop stops.
            std::istringstream blocks(r[0]);
            for (std::string block; std::getline(blocks >> std::ws, block, ',');) {
                if (block == kind.name) {
                    return true;
                }
            }
            return false;
        });
        // Has to stop the test, since the next line reads through the iterator.
        ASSERT_NE(row, rows.end());
        EXPECT_EQ((*row)[1], codes);
        listed.insert((*row)[0]);
    }
    // Kinds that share a row insert the same first cell, which the set keeps once. Equal counts
    // then mean that no row is left without a kind that uses it.
    EXPECT_EQ(listed.size(), rows.size());
}

TEST(FormatDocument, EveryTablePayloadFieldHasItsRow) {
    const std::vector<Row> rows = tablesUnder("Table payload");
    // The mask ends the table.
    ASSERT_EQ(rows.size(), format::tablePayloadFields.size() + 1);
    // Runs over the fields rather than the rows, so the extra last row is counted but not
    // compared.
    for (std::size_t i = 0; i < format::tablePayloadFields.size(); ++i) {
        const format::TablePayloadField& field = format::tablePayloadFields[i];
        SCOPED_TRACE(field.name);
        EXPECT_EQ(rows[i][0], std::to_string(field.offset));
        // The width is that of one side; a field kept per side has the number of sides added to
        // its type.
        const std::string sides =
            field.perSide ? joined(" ×", std::to_string(format::sideCount)) : "";
        EXPECT_EQ(rows[i][1], joined(typeName(field.width, false), sides));
        // For a field per side the cell gives the first side's bit followed by " << side". Text
        // after that is left open.
        EXPECT_TRUE(
            rows[i][4].starts_with(joined(hex(field.maskBit, 4), field.perSide ? " << side" : "")))
            << rows[i][4];
    }
}

TEST(FormatDocument, EveryFilterInfoFieldHasItsRow) {
    const std::vector<Row> rows = tablesUnder("Filter info");
    // Position counts here too: each row is held against the field with the same index.
    ASSERT_EQ(rows.size(), format::filterInfoFields.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const format::InfoField& field = format::filterInfoFields[i];
        SCOPED_TRACE(field.name);
        EXPECT_EQ(rows[i][0], std::to_string(field.offset));
        EXPECT_EQ(rows[i][1], typeName(field.width, false));
        EXPECT_EQ(rows[i][2], quoted(field.name));
    }
}

}  // namespace
