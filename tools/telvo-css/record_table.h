// The readable view of style records: one row an attribute, in human units.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "record_view.h"

namespace telvo::tool {

// A record's attributes as the table shows them, one (attribute, value) a row, in the table's
// order; none for a record without attributes.
std::vector<std::pair<std::string, std::string>> recordRows(const StyleRecord& record);

// A heading line with the source, the record count and the block size, then the table.
std::string recordsTable(const DecodedResult& result, const std::string& source);

}  // namespace telvo::tool
