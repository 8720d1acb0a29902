// A readable form of an import's result block for golden files: the header, then each record's
// name, kind, every fixed field and every extension block, one value a line.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace telvo::test {

// JSON with two-space indentation and a final newline, ASCII only. Throws std::runtime_error
// where decodeResult does.
std::string resultJson(std::span<const std::byte> block);

// Each record of the block in the same form, one text a record, without a final newline.
std::vector<std::string> recordJsons(std::span<const std::byte> block);

}  // namespace telvo::test
