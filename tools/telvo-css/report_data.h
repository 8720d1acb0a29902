// What the report page shows of a style sheet, as the JSON its script reads: the sheet and its
// figures, the findings, and for each record what the sheet writes for it, what export writes
// for it, its fields and its findings.
#pragma once

#include <string>

#include "diagnostics/import_report.h"
#include "import_text.h"
#include "json_schema.h"

namespace telvo::tool {

// The sheet's text as the page shows it, in UTF-8, up to the terminator the filter stops at:
// UTF-16 text decoded, 8-bit text read as Windows-1252.
std::string sourceText(const ImportText& text);

struct ExportedRule {
    std::string selector;
    std::vector<std::pair<std::string, std::string>> declarations;
};

// "NAME {", then "\r\n\tproperty: value;" a declaration, then "\r\n}\r\n": the rules of an
// exported text, in order.
std::vector<ExportedRule> exportedRules(std::string_view css);

// `source` names the sheet. Raises ToolError when the report's result block does not decode.
Json reportData(const std::string& source, const ImportText& text,
                const diagnostics::ImportReport& report);

}  // namespace telvo::tool
