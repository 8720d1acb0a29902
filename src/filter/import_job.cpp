#include "filter/import_job.h"

#include <cstring>
#include <string_view>

#include "css/parse_style_sheet.h"
#include "expand/declaration_intake.h"
#include "filter/filter_error.h"
#include "filter/text_encoding.h"
#include "import/build_style.h"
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
    hostformat::RecordBuffer& records = records_.emplace();

    if (css::parseStyleSheet(text, sheet_, &expand::addDeclaration) != 0 || sheet_.isEmpty()) {
        raise(FilterError::generalFailure);
    }
    std::size_t selectors = 0;
    for (const auto& rule : sheet_.rules()) {
        selectors += rule->selectors().size();
    }
    records.expectRecords(selectors);
    import::StyleBuilder builder(sheet_, records);
    for (const auto& rule : sheet_.rules()) {
        for (const auto& selector : rule->selectors()) {
            builder.build(*selector);
        }
    }
    hostformat::OwnedBlock result = records.finishResult();
    const platform::GlobalHandle handle = result.release();
    std::memcpy(result_, &handle, sizeof handle);
}

}  // namespace telvo
