// The records of an import that export turns into rules, and why the others are left out.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "style_model.h"

namespace telvo::tool {

struct LeftOutRecord {
    std::size_t index = 0;  // among the records given, from 0
    std::string reason;
};

struct ExportSelection {
    // The records export writes, in their order, each one rule, and where each stands among the
    // records given.
    std::vector<StyleRecord> records;
    std::vector<std::size_t> indices;
    std::vector<LeftOutRecord> leftOut;
};

// Leaves out what export skips or refuses, decided as export's --skip-unexportable decides it: a
// record of no kind or without a name, the host's default style "[NORMAL]", and a name holding
// one of # { } / @ \ in the code page.
ExportSelection exportableRecords(std::span<const StyleRecord> records);

}  // namespace telvo::tool
