// What the tool asks of the terminal and the command line it runs from.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

namespace telvo::tool {

bool isTerminal(std::FILE* stream);

// The width tables are fitted to: COLUMNS when it is set to a number, else the width of the
// terminal standard output goes to; nothing when it goes elsewhere.
std::optional<std::size_t> outputColumns();

// A command-line argument as UTF-8: Windows hands them over in the ANSI code page, which every
// name the filter makes fits in.
std::string argumentText(const std::string& argument);

}  // namespace telvo::tool
