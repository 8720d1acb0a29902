/*
 * Measures, wraps and escapes text, and lays out rows as aligned columns. Widths are counted in
 * UTF-8 characters through displayWidth, while cutting works on byte offsets. TablePrinter keeps
 * the headings as its first row, whose length fixes the number of columns for the rows added
 * later. Cells are escaped when added, so text() measures exactly what it prints; wrapping is left
 * to the caller.
 */
#include "table_printer.h"

#include <algorithm>
#include <cstdio>

namespace telvo::tool {
namespace {

bool startsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

}  // namespace

std::size_t displayWidth(const std::string& text) {
    return static_cast<std::size_t>(std::ranges::count_if(text, startsCharacter));
}

std::vector<std::string> wrappedLines(const std::string& text, std::size_t width) {
    // At width 0 no byte would be taken below and the loop would not end.
    width = std::max<std::size_t>(width, 1);
    std::vector<std::string> lines;
    std::string_view rest = text;
    while (displayWidth(std::string(rest)) > width) {
        // The byte after the first `width` characters.
        std::size_t end = 0;
        // Continuation bytes skip the count, so end stops on the first byte of a character. For
        // "abcdef" and width 3 it stops at "d", with end 3.
        for (std::size_t kept = 0; end < rest.size(); ++end) {
            if (startsCharacter(rest[end]) && kept++ == width) {
                break;
            }
        }
        // One byte more than fits, so that a space right after a full line still counts as a
        // break: "ab, cd" at width 3 gives "ab," and "cd".
        const std::string_view head = rest.substr(0, end + 1);
        std::size_t cut = head.rfind(", ");
        std::size_t next = cut == std::string_view::npos ? cut : cut + 1;
        if (cut == std::string_view::npos || cut == 0) {
            cut = head.rfind(' ');
            next = cut;
        } else {
            ++cut;  // the comma stays on its line
        }
        // A break at 0 would make an empty line, so the word itself is cut at end, which lies
        // between two characters.
        if (cut == std::string_view::npos || cut == 0) {
            cut = end;
            next = end;
        }
        lines.emplace_back(rest.substr(0, cut));
        rest.remove_prefix(next);
        // If only spaces are left, the search gives npos and min removes them all.
        rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    }
    lines.emplace_back(rest);
    return lines;
}

std::string printableText(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // Bytes from 0x80 up pass unchanged, which keeps UTF-8 characters whole. A newline becomes
        // the four characters \x0a.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

TablePrinter::TablePrinter(std::vector<std::string> headings) {
    rows_.push_back(std::move(headings));
}

void TablePrinter::addRow(std::vector<std::string> cells) {
    // Short rows get empty cells and surplus cells are dropped; text() relies on this when it
    // indexes each row by column.
    cells.resize(rows_.front().size());
    for (std::string& cell : cells) {
        cell = printableText(cell);
    }
    rows_.push_back(std::move(cells));
}

std::string TablePrinter::text() const {
    const std::size_t columns = rows_.front().size();
    std::vector<std::size_t> widths(columns, 0);
    for (const auto& row : rows_) {
        for (std::size_t c = 0; c < columns; ++c) {
            widths[c] = std::max(widths[c], displayWidth(row[c]));
        }
    }
    std::string out;
    for (const auto& row : rows_) {
        std::string line;
        for (std::size_t c = 0; c < columns; ++c) {
            line += row[c];
            if (c + 1 < columns) {
                line.append(widths[c] - displayWidth(row[c]) + 2, ' ');
            }
        }
        // An empty last cell leaves padding behind, which is cut here. On a line of spaces alone
        // npos + 1 wraps to 0 and the line becomes empty.
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    return out;
}

}  // namespace telvo::tool
