/*
 * Reduces the report of an import to a few counts, so that two imports can be compared, and
 * renders those counts as one line of text or as JSON. One function runs the adapted sheet through
 * the same analysis, and its report is then counted like that of any other import. Nothing is kept
 * between calls; the report and the outcome are passed along by the caller.
 */
#include "adapt_outcome.h"

#include <cstring>

#include "commands.h"
#include "errors.h"
#include "record_view.h"
#include "value_text.h"
#include "vocabulary.h"

namespace telvo::tool {

SheetOutcome outcomeOf(const diagnostics::ImportReport& report) {
    SheetOutcome outcome;
    outcome.declarations = countDeclarations(report);
    outcome.findings = report.findings.size();
    // Without a result block there is nothing to decode. The declarations and findings are already
    // counted, and the records stay at 0.
    if (report.resultBlock.empty()) {
        return outcome;
    }
    const DecodedResult result = decodeResultBlock(report.resultBlock);
    outcome.records = result.records.size();
    // Walking the table of kinds, not the records, fixes the order of the list and leaves out
    // kinds with no record.
    for (const Named& kind : styleKinds()) {
        const auto count = static_cast<std::size_t>(std::ranges::count(
            result.records, kind.code, [](const StyleRecord& r) { return r.kind; }));
        if (count != 0) {
            outcome.recordsByKind.emplace_back(std::string(kind.name), count);
        }
    }
    return outcome;
}

diagnostics::ImportReport adaptedImport(const std::string& input, Encoding encoding) {
    AdaptOptions options;
    // Only the input is set, so the medium is print, no map is read and the root font size is left
    // to adapt.
    options.input = input;
    const adapt::AdaptResult adapted = adaptFile(input, options);
    std::vector<std::byte> bytes(adapted.css.size());
    std::memcpy(bytes.data(), adapted.css.data(), bytes.size());
    const ImportText text = importTextOf(std::move(bytes), encoding);
    return diagnostics::analyseImport(text.bytes);
}

std::string outcomeText(const SheetOutcome& outcome) {
    std::string kinds;
    for (const auto& [kind, count] : outcome.recordsByKind) {
        // The separator goes before every kind but the first, giving "paragraph 678, none 2041".
        kinds += (kinds.empty() ? "" : ", ") + kind + " " + std::to_string(count);
    }
    return "declarations kept " + std::to_string(outcome.declarations.kept()) + " of " +
           std::to_string(outcome.declarations.read) + ", records " +
           std::to_string(outcome.records) + (kinds.empty() ? "" : " (" + kinds + ")") +
           ", findings " + std::to_string(outcome.findings);
}

Json outcomeJson(const SheetOutcome& outcome) {
    Json kinds = Json::object();
    for (const auto& [kind, count] : outcome.recordsByKind) {
        kinds[kind] = count;
    }
    return {{"declarations",
             {{"read", outcome.declarations.read}, {"kept", outcome.declarations.kept()}}},
            {"records", outcome.records},
            {"recordsByKind", std::move(kinds)},
            {"findings", outcome.findings}};
}

}  // namespace telvo::tool
