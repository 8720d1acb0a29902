#include "diagnostics/import_report.h"

#include <cstring>
#include <new>
#include <string>

#include "css/stylesheet.h"
#include "diagnostics/finding_list.h"
#include "diagnostics/mapping_recorder.h"
#include "diagnostics/parse_recorder.h"
#include "diagnostics/source_positions.h"
#include "filter/filter_error.h"
#include "filter/text_encoding.h"
#include "hostformat/global_block.h"
#include "hostformat/record_buffer.h"
#include "import/import_sheet.h"
#include "platform/platform.h"

namespace telvo::diagnostics {
namespace {

constexpr char16_t byteOrderMark = 0xFEFF;
constexpr char16_t swappedByteOrderMark = 0xFFFE;

// The units after the byte-order mark up to the 0 unit, in the machine's order; empty for
// 8-bit text.
std::u16string wideUnits(std::span<const std::byte> text) {
    std::u16string units;
    if (text.size() < 2) {
        return units;
    }
    char16_t first = 0;
    std::memcpy(&first, text.data(), sizeof first);
    if (first != byteOrderMark && first != swappedByteOrderMark) {
        return units;
    }
    for (std::size_t at = 2; at + 1 < text.size(); at += 2) {
        char16_t unit = 0;
        std::memcpy(&unit, text.data() + at, sizeof unit);
        if (first == swappedByteOrderMark) {
            unit = static_cast<char16_t>((unit >> 8) | (unit << 8));
        }
        if (unit == 0) {
            break;
        }
        units.push_back(unit);
    }
    return units;
}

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
        const std::string_view parsed = normaliseImportText(text.data(), storage);
        const std::u16string wide = wideUnits(text);
        const SourcePositions positions(parsed, wide);
        FindingList findings;
        css::Stylesheet sheet;
        hostformat::RecordBuffer records;
        ParseRecorder parse(parsed, positions, findings);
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
    } catch (FilterError error) {
        report.code = static_cast<int>(error);
    }
    return report;
}

}  // namespace telvo::diagnostics
