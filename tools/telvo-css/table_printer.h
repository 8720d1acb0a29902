// Text laid out in aligned columns.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace telvo::tool {

// Control characters, which would break lines and columns, as \xNN.
std::string printableText(const std::string& text);

// Columns count characters, not bytes: UTF-8 continuation bytes take no room.
std::size_t displayWidth(const std::string& text);

// The text in lines of at most `width` characters (at least one), broken after the last ", "
// that fits, else after the last space, else inside a word; the spaces at a break are dropped.
std::vector<std::string> wrappedLines(const std::string& text, std::size_t width);

class TablePrinter {
  public:
    explicit TablePrinter(std::vector<std::string> headings);

    void addRow(std::vector<std::string> cells);
    // Every column as wide as its widest cell, two spaces apart; the last column unpadded. No
    // cell is cut.
    std::string text() const;

  private:
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace telvo::tool
