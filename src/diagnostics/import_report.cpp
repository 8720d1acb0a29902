#include "diagnostics/import_report.h"

#include <new>
#include <string>

#include "base/filter_error.h"
#include "base/text_encoding.h"
#include "css/stylesheet.h"
#include "diagnostics/finding_list.h"
#include "diagnostics/mapping_recorder.h"
#include "diagnostics/parse_recorder.h"
#include "diagnostics/source_positions.h"
#include "hostformat/global_block.h"
#include "hostformat/record_buffer.h"
#include "import/import_sheet.h"
#include "platform/platform.h"

namespace telvo::diagnostics {
namespace {

std::vector<std::byte> blockBytes(const hostformat::OwnedBlock& block) {
    const std::size_t size = platform::globalSize(block.get());
    const hostformat::BlockLock lock(block.get(), FilterError::outOfGlobalMemory);
    return {lock.data(), lock.data() + size};
}

}  // namespace

ImportReport analyseImport(std::span<const std::byte> text) {
    ImportReport report;
    if (text.empty() || text.front() == std::byte{0}) {
        report.code = static_cast<int>(FilterError::badInput);
        return report;
    }
    try {
        std::string storage;
        std::u16string wide;
        const std::string_view parsed = normaliseImportText(text.data(), storage, &wide);
        const SourcePositions positions(parsed, wide);
        FindingList findings;
        css::Stylesheet sheet;
        hostformat::RecordBuffer records;
        ParseRecorder parse(parsed, wide, positions, findings);
        MappingRecorder mapping(sheet, parse, positions, findings);
        try {
            import::importSheet(parsed, sheet, records, &parse, &mapping);
            if (!mapping.complete()) {
                throw std::bad_alloc();
            }
            report.resultBlock = blockBytes(records.finishResult());
        } catch (FilterError error) {
            report.code = static_cast<int>(error);
        }
        report.findings = findings.take();
        report.records = mapping.takeRecords();
        report.rules = parse.takeRules();
        report.ruleCount = sheet.rules().size();
    } catch (FilterError error) {
        report.code = static_cast<int>(error);
    }
    return report;
}

}  // namespace telvo::diagnostics
