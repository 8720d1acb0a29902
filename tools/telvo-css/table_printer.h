// Text laid out in aligned columns.
#pragma once

#include <string>
#include <vector>

namespace telvo::tool {

// Control characters, which would break lines and columns, as \xNN.
std::string printableText(const std::string& text);

class TablePrinter {
  public:
    explicit TablePrinter(std::vector<std::string> headings);

    void addRow(std::vector<std::string> cells);
    // Every column as wide as its widest cell, two spaces apart; the last column unpadded.
    std::string text() const;

  private:
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace telvo::tool
