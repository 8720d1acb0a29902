// The report's record steps in the tool's vocabulary: for each step, the fields and mask bits
// of the fixed part it changed with their new values, and the extension blocks it appended.
#pragma once

#include <string>
#include <vector>

#include "diagnostics/import_report.h"
#include "record_fields.h"

namespace telvo::tool {

struct BlockChange {
    // What of the block the step appended: all of it, or the head or the payload of a table
    // block, which two steps append.
    enum class Part { whole, head, payload };
    std::uint32_t index = 0;  // among the record's blocks, from 0
    std::string name;         // from extensionIds(), else "block N"
    std::string value;        // as the table shows the part
    Part part = Part::whole;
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
