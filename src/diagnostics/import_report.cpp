/*
 * Runs an import over a span of bytes and reports its result, findings, records and rules. The
 * text is checked and, where needed, terminated, then normalised and imported while two recorders
 * observe and share one finding list. A FilterError becomes the report's code instead of leaving
 * the function.
 */
#include "diagnostics/import_report.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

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

// The vector is built while the lock is still held, so the returned bytes don't depend on the
// block.
std::vector<std::byte> blockBytes(const hostformat::OwnedBlock& block) {
    const std::size_t size = platform::globalSize(block.get());
    const hostformat::BlockLock lock(block.get(), FilterError::outOfGlobalMemory);
    return {lock.data(), lock.data() + size};
}

// Accepts the mark in either byte order. The bytes are copied because the span may not be aligned
// for a 16-bit read; with fewer than two, the unit stays 0 and matches neither.
bool beginsWithByteOrderMark(std::span<const std::byte> text) {
    char16_t first = 0;
    if (text.size() >= sizeof first) {
        std::memcpy(&first, text.data(), sizeof first);
    }
    return first == u'\uFEFF' || first == u'\uFFFE';
}

// Whether the text's terminator lies within the span: a 0 byte, or a 0 unit for UTF-16 text.
bool holdsTerminator(std::span<const std::byte> text, bool wide) {
    if (!wide) {
        return std::ranges::find(text, std::byte{0}) != text.end();
    }
    // Steps by whole units, so zeros that straddle two don't count: 41 00 00 01 holds no
    // terminator. An odd last byte is ignored.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        if (text[i] == std::byte{0} && text[i + 1] == std::byte{0}) {
            return true;
        }
    }
    return false;
}

}  // namespace

ImportReport analyseImport(std::span<const std::byte> text) {
    ImportReport report;
    if (text.empty() || text.front() == std::byte{0}) {
        report.code = static_cast<int>(FilterError::badInput);
        return report;
    }
    // The import reads up to the terminator: a span without one is copied and given one, its
    // whole units when it is UTF-16.
    std::vector<std::byte> terminated;
    if (const bool wide = beginsWithByteOrderMark(text); !holdsTerminator(text, wide)) {
        // Clearing the lowest bit drops half a unit: 7 bytes of UTF-16 become 6, and the two zeros
        // added next form a unit of their own.
        const auto whole = text.first(wide ? text.size() & ~std::size_t{1} : text.size());
        terminated.assign(whole.begin(), whole.end());
        terminated.insert(terminated.end(), 2, std::byte{0});
        text = terminated;
    }
    try {
        ImportText storage;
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
            // The bad_alloc is no FilterError, so it passes both handlers and the caller gets no
            // report.
            if (!mapping.complete()) {
                throw std::bad_alloc();
            }
            report.resultBlock = blockBytes(records.finishResult());
        } catch (FilterError error) {
            // Caught here so that the lines below still run: a failed import keeps the findings,
            // records and rules gathered before it stopped.
            report.code = static_cast<int>(error);
        }
        report.findings = findings.take();
        report.records = mapping.takeRecords();
        report.rules = parse.takeRules();
        report.ruleCount = sheet.rules().size();
    } catch (FilterError error) {
        // Reached by an error outside the inner try; one thrown before the import leaves the lists
        // empty.
        report.code = static_cast<int>(error);
    }
    return report;
}

}  // namespace telvo::diagnostics
