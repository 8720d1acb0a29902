// Resets what a style shares with the style it is based on, so that its rule carries only what
// it changes.
#pragma once

#include "export/working_table.h"

namespace telvo {

// Compares with the direct parent only, as it stands in the working copy at this moment. A
// style based on the first record, on none, on one beyond the table, or on a style named
// "body" in any case keeps everything.
void diffWithParent(WorkingStyle& style, WorkingTable& table);

}  // namespace telvo
