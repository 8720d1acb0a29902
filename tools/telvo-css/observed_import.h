// The import that lint and explain run: the diagnostics library linked into the tool, which
// imports as the filter does and reports what it dropped and where every field came from.
#pragma once

#include <string>

#include "diagnostics/import_report.h"

namespace telvo::tool {

// Reads the style sheet (- for standard input) and imports it with its report. A text holding
// its terminator before its end is reported as a warning, as import does. Raises ToolError when
// the file cannot be read.
diagnostics::ImportReport observedImport(const std::string& path);

// A text of the report (a detail, a declaration, a selector) as UTF-8: the sheet's 8-bit text
// is Windows-1252, which UTF-8 text passes through unchanged.
std::string reportText(const std::string& text);

// "LINE:COLUMN".
std::string positionText(diagnostics::Position at);

}  // namespace telvo::tool
