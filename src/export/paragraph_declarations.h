// The declarations a paragraph style gets before its character declarations.
#pragma once

#include "css/declarations.h"
#include "export/working_table.h"

namespace telvo {

// Lengths are written in points, border widths in pixels at the given density.
void appendParagraphDeclarations(const WorkingStyle& style, int pixelsPerInch,
                                 css::DeclarationList& list);

}  // namespace telvo
