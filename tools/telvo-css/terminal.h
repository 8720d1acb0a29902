// What the tool asks of the terminal its output goes to.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>

namespace telvo::tool {

bool isTerminal(std::FILE* stream);

// The width tables are cut to: COLUMNS when it is set to a number, else the width of the
// terminal standard output goes to; nothing when it goes elsewhere.
std::optional<std::size_t> outputColumns();

}  // namespace telvo::tool
