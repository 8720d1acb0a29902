// One exported rule per style record: the style name as the selector, the record's attributes
// as declarations.
#pragma once

#include <string_view>

#include "css/declarations.h"
#include "css/properties.h"
#include "css/stylesheet.h"
#include "hostformat/style_record.h"

namespace telvo {

// Appends at most one rule; a record without declarations makes none. Raises badStyleName for a
// name holding one of # { } / @ \ once converted to the code page.
void recordToRule(const hostformat::RecordView& record, int pixelsPerInch, css::Stylesheet& sheet);

void appendDeclaration(css::DeclarationList& list, css::PropertyId id, std::string_view value);

}  // namespace telvo
