// docs/exchange-format.md states what the format description states of the filter-info block,
// whose table is written by hand; the build generates the document's other tables.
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

std::string typeName(std::size_t width) {
    return "uint" + std::to_string(8 * width);
}

TEST(FormatDocument, EveryFilterInfoFieldHasItsRow) {
    const std::vector<Row> rows = tablesUnder("Filter info");
    ASSERT_EQ(rows.size(), format::filterInfoFields.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const format::InfoField& field = format::filterInfoFields[i];
        SCOPED_TRACE(field.name);
        EXPECT_EQ(rows[i][0], std::to_string(field.offset));
        EXPECT_EQ(rows[i][1], typeName(field.width));
        std::string quoted = "`";
        quoted += field.name;
        quoted += '`';
        EXPECT_EQ(rows[i][2], quoted);
    }
}

}  // namespace
