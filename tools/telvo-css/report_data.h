// What the report page shows of a style sheet, as the JSON its script reads: the sheet and its
// figures, the findings, and for each record what the sheet writes for it, what export writes
// for it, its fields and its findings.
#pragma once

#include <string>

#include "diagnostics/import_report.h"
#include "import_text.h"
#include "json_schema.h"

namespace telvo::tool {

// `source` names the sheet. Raises ToolError when the report's result block does not decode.
Json reportData(const std::string& source, const ImportText& text,
                const diagnostics::ImportReport& report);

}  // namespace telvo::tool
