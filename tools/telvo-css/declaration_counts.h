// How many declarations of a sheet the host receives: those the grammar read, those the intake
// stored, and of these the ones no mapping step used.
#pragma once

#include <cstddef>

#include "diagnostics/import_report.h"

namespace telvo::tool {

struct DeclarationCounts {
    std::size_t read = 0;
    std::size_t stored = 0;
    std::size_t ignored = 0;
    // What the host receives of them: the report's "kept".
    std::size_t kept() const { return stored - ignored; }
};

DeclarationCounts countDeclarations(const diagnostics::ImportReport& report);

}  // namespace telvo::tool
