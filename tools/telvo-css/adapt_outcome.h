// What the host receives of a sheet, for lint --adapt and report --adapt to set the adapted
// sheet's outcome beside the original's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "declaration_counts.h"
#include "diagnostics/import_report.h"
#include "import_text.h"
#include "json_schema.h"

namespace telvo::tool {

struct SheetOutcome {
    DeclarationCounts declarations;
    std::size_t records = 0;
    // By the kind import gives ("paragraph", "character", "none"...), in the order of the kinds.
    std::vector<std::pair<std::string, std::size_t>> recordsByKind;
    std::size_t findings = 0;
};

SheetOutcome outcomeOf(const diagnostics::ImportReport& report);

// The observed import of the sheet adapt makes of the input with its default options, the
// adapted text read in the encoding. Raises ToolError and std::bad_alloc as adapt does.
diagnostics::ImportReport adaptedImport(const std::string& input, Encoding encoding);

// "declarations kept 474 of 5281, records 2719 (paragraph 678, none 2041), findings 7798".
std::string outcomeText(const SheetOutcome& outcome);
Json outcomeJson(const SheetOutcome& outcome);

}  // namespace telvo::tool
