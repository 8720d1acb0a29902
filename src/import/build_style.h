// One host style record per selector: its name, its initial values, the classification by
// display, and the mapping steps in their fixed order.
#pragma once

#include "css/selectors.h"
#include "css/stylesheet.h"
#include "hostformat/record_buffer.h"

namespace telvo::import {

// Makes no record for a name that an earlier style of the import already has, or whose UTF-16
// form would not fit the 16-bit name length.
void buildStyle(const css::Selector& selector, css::Stylesheet& sheet,
                hostformat::RecordBuffer& records);

}  // namespace telvo::import
