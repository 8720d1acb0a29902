#include "filter/import_job.h"

#include <cstring>
#include <string_view>

#include "filter/filter_error.h"
#include "filter/text_encoding.h"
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
    const std::string_view text = normaliseImportText(text_, ansiText_);
    records_.emplace();

    // No rule can be read from the text yet.
    static_cast<void>(text);
    raise(FilterError::generalFailure);
}

}  // namespace telvo
