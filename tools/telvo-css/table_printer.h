// Text laid out in aligned columns.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace telvo::tool {

// Control characters, which would break lines and columns, as \xNN.
std::string printableText(const std::string& text);

class TablePrinter {
  public:
    explicit TablePrinter(std::vector<std::string> headings);

    void addRow(std::vector<std::string> cells);
    // The text for standard output, fitted to outputColumns().
    std::string text() const;

  private:
    // Every column as wide as its widest cell, two spaces apart; the last column unpadded.
    // When the lines would be wider than the columns available, the first column is narrowed
    // (to 12 characters at least) and cells longer than it end in "…".
    std::string text(std::optional<std::size_t> columnsAvailable) const;

    std::vector<std::vector<std::string>> rows_;
};

}  // namespace telvo::tool
