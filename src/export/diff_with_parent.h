// Resets what a style shares with the style it is based on, so that its rule carries only what
// it changes.
#pragma once

#include "export/working_table.h"
#include "hostformat/style_record.h"

namespace telvo {

// Compares with the direct parent only, as it stands in the working copy at this moment. A
// record based on the first record, on none, on one beyond the table, or on a style named
// "body" in any case keeps everything.
void diffWithParent(const hostformat::RecordView& record, WorkingTable& table);

}  // namespace telvo
