/*
 * Counts the declarations of an import by matching two lists of the report through their source
 * positions. The positions of findings that mark a declaration as unused are collected and sorted,
 * then each stored declaration is looked up among them.
 */
#include "declaration_counts.h"

#include <algorithm>
#include <vector>

namespace telvo::tool {
namespace {

// Line first, then column. The sort and the search below must share this order, or the search
// would miss positions.
bool before(diagnostics::Position a, diagnostics::Position b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
}

}  // namespace

DeclarationCounts countDeclarations(const diagnostics::ImportReport& report) {
    // A declaration the mapping did not use has its finding at its name.
    std::vector<diagnostics::Position> unused;
    for (const diagnostics::Finding& finding : report.findings) {
        if (finding.reason == diagnostics::Reason::valueIgnored ||
            finding.reason == diagnostics::Reason::propertyNotMapped) {
            unused.push_back(finding.at);
        }
    }
    std::ranges::sort(unused, before);
    DeclarationCounts counts;
    for (const diagnostics::WrittenRule& rule : report.rules) {
        for (const diagnostics::WrittenDeclaration& d : rule.declarations) {
            ++counts.read;
            if (d.stored) {
                ++counts.stored;
                // Only stored declarations are looked up, so ignored cannot exceed stored and the
                // unsigned subtraction in kept() cannot wrap.
                if (std::ranges::binary_search(unused, d.at, before)) {
                    ++counts.ignored;
                }
            }
        }
    }
    return counts;
}

}  // namespace telvo::tool
