// The import driver: style-sheet text to the records of a result block.
#pragma once

#include <string_view>

#include "css/parse_observer.h"
#include "css/stylesheet.h"
#include "hostformat/record_buffer.h"
#include "import/mapping_observer.h"

namespace telvo::import {

// Parses `text` into `sheet` and makes one record per selector in `records`, in sheet order.
// Raises generalFailure when the text holds no rule. The observers, when given, hear what the
// parse and the record step drop and do; the records are the same either way.
void importSheet(std::string_view text, css::Stylesheet& sheet, hostformat::RecordBuffer& records,
                 css::ParseObserver* parseObserver = nullptr,
                 MappingObserver* mappingObserver = nullptr);

}  // namespace telvo::import
