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

// A heading line with the source, the record count and the block size, then each record: its
// name on a line of its own, its attributes indented under it, fitted to outputColumns(). The
// rows most records share are shown once, after the heading, and in a record only where it
// differs from them, unless `all` asks for every row of every record.
std::string recordsTable(const DecodedResult& result, const std::string& source, bool all);

}  // namespace telvo::tool
