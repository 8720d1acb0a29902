// Which filter module the tool runs on, for --version.
#pragma once

#include <string>

namespace telvo::tool {

// "telvo-css 1.0.0", then the path of the module the loader picked and, on Windows, the file
// version of its version resource; one item a line, without the last line end.
std::string versionText();

}  // namespace telvo::tool
