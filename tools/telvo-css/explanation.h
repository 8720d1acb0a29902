// The report's record steps in the tool's vocabulary: for each step, the fields and mask bits
// of the fixed part it changed with their new values, and the extension blocks it appended.
#pragma once

#include <string>
#include <vector>

#include "diagnostics/import_report.h"
#include "record_fields.h"

namespace telvo::tool {

struct BlockChange {
    std::uint32_t index = 0;  // among the record's blocks, from 0
    std::string name;         // from extensionIds(), else "block N"
    std::string value;        // as the table shows it
};

struct ExplainedStep {
    std::vector<FieldChange> fields;
    std::vector<BlockChange> blocks;
    const diagnostics::Step* step = nullptr;
};

struct ExplainedRecord {
    std::string name;  // UTF-8
    diagnostics::Position at;
    std::uint32_t index = 0;
    std::vector<ExplainedStep> steps;
};

// The fixed part before each step is the record's fixed part in the result block with the
// later steps' changes undone. Raises ToolError when the report's result block does not decode.
std::vector<ExplainedRecord> explainRecords(const diagnostics::ImportReport& report);

}  // namespace telvo::tool
