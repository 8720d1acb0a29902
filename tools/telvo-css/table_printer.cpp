#include "table_printer.h"

#include <algorithm>
#include <cstdio>

#include "terminal.h"

namespace telvo::tool {
namespace {

bool startsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// The text, or its first characters and "…", in `width` characters.
std::string cutText(const std::string& text, std::size_t width) {
    if (displayWidth(text) <= width) {
        return text;
    }
    std::string out;
    std::size_t kept = 0;
    for (const char c : text) {
        if (startsCharacter(c) && ++kept == width) {
            break;
        }
        out.push_back(c);
    }
    return out + "\xE2\x80\xA6";  // U+2026 in UTF-8
}

}  // namespace

std::size_t displayWidth(const std::string& text) {
    return static_cast<std::size_t>(std::ranges::count_if(text, startsCharacter));
}

std::vector<std::string> wrappedLines(const std::string& text, std::size_t width) {
    width = std::max<std::size_t>(width, 1);
    std::vector<std::string> lines;
    std::string_view rest = text;
    while (displayWidth(std::string(rest)) > width) {
        // The byte after the first `width` characters.
        std::size_t end = 0;
        for (std::size_t kept = 0; end < rest.size(); ++end) {
            if (startsCharacter(rest[end]) && kept++ == width) {
                break;
            }
        }
        const std::string_view head = rest.substr(0, end + 1);
        std::size_t cut = head.rfind(", ");
        std::size_t next = cut == std::string_view::npos ? cut : cut + 1;
        if (cut == std::string_view::npos || cut == 0) {
            cut = head.rfind(' ');
            next = cut;
        } else {
            ++cut;  // the comma stays on its line
        }
        if (cut == std::string_view::npos || cut == 0) {
            cut = end;
            next = end;
        }
        lines.emplace_back(rest.substr(0, cut));
        rest.remove_prefix(next);
        rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    }
    lines.emplace_back(rest);
    return lines;
}

std::string printableText(const std::string& text) {
    std::string out;
    for (const char c : text) {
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
    cells.resize(rows_.front().size());
    for (std::string& cell : cells) {
        cell = printableText(cell);
    }
    rows_.push_back(std::move(cells));
}

std::string TablePrinter::text() const {
    return text(outputColumns());
}

std::string TablePrinter::text(std::optional<std::size_t> columnsAvailable) const {
    const std::size_t columns = rows_.front().size();
    std::vector<std::size_t> widths(columns, 0);
    for (const auto& row : rows_) {
        for (std::size_t c = 0; c < columns; ++c) {
            widths[c] = std::max(widths[c], displayWidth(row[c]));
        }
    }
    std::size_t total = 0;
    for (const std::size_t width : widths) {
        total += width + 2;
    }
    total -= 2;
    // The first column (the names) gives up the room the table lacks.
    constexpr std::size_t narrowestFirst = 12;
    if (columnsAvailable && total > *columnsAvailable && columns > 1 &&
        widths[0] > narrowestFirst) {
        widths[0] -= std::min(widths[0] - narrowestFirst, total - *columnsAvailable);
    }
    std::string out;
    for (const auto& row : rows_) {
        std::string line;
        for (std::size_t c = 0; c < columns; ++c) {
            const std::string cell = c + 1 < columns ? cutText(row[c], widths[c]) : row[c];
            line += cell;
            if (c + 1 < columns) {
                line.append(widths[c] - displayWidth(cell) + 2, ' ');
            }
        }
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    return out;
}

}  // namespace telvo::tool
