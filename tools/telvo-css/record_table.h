// The readable view of style records: one row an attribute, in human units.
#pragma once

#include <string>

#include "record_view.h"

namespace telvo::tool {

// A heading line with the source, the record count and the block size, then the table.
std::string recordsTable(const DecodedResult& result, const std::string& source);

}  // namespace telvo::tool
