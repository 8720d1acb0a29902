// What a file given to the wrong command looks like, for the message of the command that could
// not read it.
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace telvo::tool {

// For a file export refused: "the file is a result block, which dump reads; ..." when its
// bytes look like a result block, a style sheet, JSON records or a UTF-16 text; empty when they
// look like none of them.
std::string notAHostBlockHint(std::span<const std::byte> bytes);

}  // namespace telvo::tool
