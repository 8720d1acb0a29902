// The observed import of telvo-css lint and explain, on 8-bit text (or UTF-16 text, when the input
// begins with a byte-order mark): it returns the code and the result block of the filter's own
// import, every position it reports lies in the text, and the rules as written stand in order,
// each holding its declarations.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "diagnostics/import_report.h"
#include "filter/call_frame.h"
#include "filter/import_job.h"
#include "invariants.h"
#include "platform/platform.h"

namespace {

// Runs the import without an observer, as the reference for the report. A failure gives an empty
// vector and the code, so the report's block must then be empty too.
std::vector<std::byte> resultOf(const std::vector<std::byte>& text, TelvoFilterError& code) {
    void* result = nullptr;
    code = telvo::runJob<telvo::ImportJob>(text.data(), &result);
    if (code != TELVO_OK) {
        return {};
    }
    const std::size_t size = telvo::platform::globalSize(result);
    const auto* data = static_cast<const std::byte*>(telvo::platform::globalLock(result));
    // The bytes are copied while the block is locked, since the pointer is of no use after the
    // unlock and the free.
    std::vector<std::byte> bytes(data, data + size);
    telvo::platform::globalUnlock(result);
    telvo::platform::globalFree(result);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Three zero bytes end the text in either width. For UTF-16 of odd size, one completes the
    // last unit and two form the 0 unit: 5 bytes of input become 8. Both imports get this same
    // buffer.
    std::vector<std::byte> text(size + 3, std::byte{0});
    std::copy_n(reinterpret_cast<const std::byte*>(data), size, text.begin());
    const telvo::diagnostics::ImportReport report = telvo::diagnostics::analyseImport(text);
    TelvoFilterError code = TELVO_OK;
    const std::vector<std::byte> expected = resultOf(text, code);
    telvo::fuzz::require(report.code == static_cast<int>(code),
                         "the observed import's code differs");
    telvo::fuzz::require(report.resultBlock == expected,
                         "the observed import's result block differs");
    // An upper bound, not the exact number of lines: a CR LF pair counts twice, so "a\r\nb" gives
    // 3.
    const auto lines =
        static_cast<std::uint32_t>(1 + std::count(data, data + size, std::uint8_t{'\n'}) +
                                   std::count(data, data + size, std::uint8_t{'\r'}));
    for (const telvo::diagnostics::Finding& finding : report.findings) {
        // Lines and columns start at 1. Column size + 1 is allowed for a finding just past the end
        // of a text on one line.
        telvo::fuzz::require(finding.at.line >= 1 && finding.at.line <= lines &&
                                 finding.at.column >= 1 && finding.at.column <= size + 1,
                             "a finding outside the text");
    }
    const auto inText = [&](telvo::diagnostics::Position at) {
        return at.line >= 1 && at.line <= lines && at.column >= 1 && at.column <= size + 1;
    };
    const auto before = [](telvo::diagnostics::Position a, telvo::diagnostics::Position b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    };
    // The bound holds for a successful import; with any other code the number of rules is not
    // compared.
    telvo::fuzz::require(report.rules.size() <= report.ruleCount || report.code != 0,
                         "more rules as written than the sheet holds");
    const telvo::diagnostics::WrittenRule* previous = nullptr;
    for (const telvo::diagnostics::WrittenRule& rule : report.rules) {
        // A rule may begin and end at the same position, but its end may not come first.
        telvo::fuzz::require(
            inText(rule.begin) && inText(rule.end) && !before(rule.end, rule.begin),
            "a rule as written outside the text");
        // This test is strict: a rule that begins at the very position where the previous one ends
        // counts as overlapping.
        telvo::fuzz::require(previous == nullptr || before(previous->end, rule.begin),
                             "rules as written out of order or overlapping");
        for (const telvo::diagnostics::WrittenDeclaration& d : rule.declarations) {
            // A declaration may stand at the first or last position of its rule, since both
            // comparisons accept equality.
            telvo::fuzz::require(!before(d.at, rule.begin) && !before(rule.end, d.at),
                                 "a declaration outside its rule");
        }
        previous = &rule;
    }
    return 0;
}
