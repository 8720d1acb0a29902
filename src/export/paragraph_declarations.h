// The declarations a paragraph style gets before its character declarations.
#pragma once

#include "css/declarations.h"
#include "hostformat/style_record.h"

namespace telvo {

// Lengths are written in points, border widths in pixels at the given density.
void appendParagraphDeclarations(const hostformat::RecordView& record, bool isBody,
                                 int pixelsPerInch, css::DeclarationList& list);

}  // namespace telvo
