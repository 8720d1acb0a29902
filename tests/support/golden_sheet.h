// A large generated sheet that goes through every part of the import, for tests that compare
// whole result blocks.
#pragma once

#include <string>

namespace telvo::test {

std::string goldenSheet();

}  // namespace telvo::test
