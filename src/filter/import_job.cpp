/*
 * Turns a stylesheet text into a block of style records for the host. The handle is stored through
 * result_ as the last step, so a failure before that leaves the host's pointer as it was.
 */
#include "filter/import_job.h"

#include <cstring>
#include <string_view>

#include "base/filter_error.h"
#include "base/text_encoding.h"
#include "import/import_sheet.h"
#include "platform/platform.h"

namespace telvo {

ImportJob::ImportJob(const void* text, void** result) : text_(text), result_(result) {}

void ImportJob::run() {
    if (!platform::isReadable(result_, sizeof(void*)) ||
        !platform::isWritable(result_, sizeof(void*))) {
        raise(FilterError::generalFailure);
    }
    if (!platform::isReadable(text_, 1) || *static_cast<const char*>(text_) == '\0') {
        raise(FilterError::badInput);
    }
    // The view may point into ansiText_, which as a member outlives the parsing.
    const std::string_view text = normaliseImportText(text_, ansiText_);
    hostformat::RecordBuffer& records = records_.emplace();
    import::importSheet(text, sheet_, records);
    hostformat::OwnedBlock result = records.finishResult();
    const platform::GlobalHandle handle = result.release();
    std::memcpy(result_, &handle, sizeof handle);
}

}  // namespace telvo
