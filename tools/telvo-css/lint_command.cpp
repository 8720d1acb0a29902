// lint: what the host will not receive of style sheets, and why, one finding a line, then a
// summary.
#include <algorithm>
#include <array>
#include <optional>

#include "adapt_outcome.h"
#include "commands.h"
#include "errors.h"
#include "file_io.h"
#include "json_schema.h"
#include "observed_import.h"
#include "table_printer.h"

namespace telvo::tool {
namespace {

inline constexpr std::string_view lintSchemaName = "telvo-css/lint";
inline constexpr int lintSchemaVersion = 3;

// What lint shows of one input.
struct LintedInput {
    std::string error;  // set when the file could not be read or its text decoded
    // The filter's code for the import; any value but 0 makes runLint fail.
    int code = 0;
    // Only the findings that --select and --ignore let through, so the counts and the strict check
    // see no others.
    std::vector<diagnostics::Finding> findings;
    // With --adapt: the original's outcome and the adapted sheet's, or why there is none.
    std::optional<SheetOutcome> original;
    // Empty while `original` is set means that the adapted import failed and adaptError says why.
    std::optional<SheetOutcome> adapted;
    std::string adaptError;
};

// An empty select list lets every code through, and ignore wins over select: a code named in both
// is not shown.
bool isShown(const diagnostics::Finding& finding, const LintOptions& options) {
    const std::string code(diagnostics::codeOf(finding.reason));
    if (!options.select.empty() &&
        std::ranges::find(options.select, code) == options.select.end()) {
        return false;
    }
    return std::ranges::find(options.ignore, code) == options.ignore.end();
}

LintedInput lintOne(const std::string& path, const LintOptions& options) {
    LintedInput linted;
    withObservedImport(
        path, options.encoding,
        [&](diagnostics::ImportReport& observed) {
            linted.code = observed.code;
            if (options.adapt) {
                // Taken while the report is still whole, before the loop below moves findings out
                // of it.
                linted.original = outcomeOf(observed);
                // Caught here so that a failed adapted import costs only its own outcome; the
                // original's code and findings are still reported.
                try {
                    linted.adapted = outcomeOf(adaptedImport(path, options.encoding));
                } catch (const ToolError& error) {
                    linted.adaptError = error.what();
                }
            }
            for (diagnostics::Finding& finding : observed.findings) {
                if (isShown(finding, options)) {
                    linted.findings.push_back(std::move(finding));
                }
            }
        },
        [&](const std::string& error) { linted.error = error; });
    return linted;
}

std::string findingLines(const LintedInput& linted, const std::string& file) {
    std::string out;
    for (const diagnostics::Finding& finding : linted.findings) {
        // The detail also passes through printableText here, while the JSON form takes reportText
        // alone, as the JSON writer escapes control characters itself.
        out += file + ":" + positionText(finding.at) + ": " +
               std::string(diagnostics::codeOf(finding.reason)) + ": " +
               printableText(reportText(finding.detail)) +
               (finding.support.empty() ? "" : " [support: " + finding.support + "]") + "\n";
    }
    // These two lines appear only with --adapt, which is what sets `original`; adaptError stands
    // in for a missing adapted outcome.
    if (linted.original) {
        out += file + ": as written: " + outcomeText(*linted.original) + "\n";
        out += file +
               ": adapted: " + (linted.adapted ? outcomeText(*linted.adapted) : linted.adaptError) +
               "\n";
    }
    return out;
}

Json inputJson(const LintedInput& linted, const std::string& source) {
    // A failed input has only its source and error, so readers of the document must not expect
    // "code" or "findings" in it.
    if (!linted.error.empty()) {
        return failedInput(source, linted.error);
    }
    Json j;
    j["source"] = source;
    j["code"] = linted.code;
    j["findings"] = Json::array();
    for (const diagnostics::Finding& finding : linted.findings) {
        Json f = {{"code", diagnostics::codeOf(finding.reason)},
                  {"line", finding.at.line},
                  {"column", finding.at.column},
                  {"detail", reportText(finding.detail)}};
        // The key is left out, not written empty, when a finding has no support text.
        if (!finding.support.empty()) {
            f["support"] = finding.support;
        }
        j["findings"].push_back(std::move(f));
    }
    if (linted.original) {
        j["outcome"] = outcomeJson(*linted.original);
        // Holds the adapted outcome, or a plain JSON string with adaptError when there is none.
        j["adapted"] = linted.adapted ? outcomeJson(*linted.adapted) : Json(linted.adaptError);
    }
    return j;
}

// The findings of every input by code, in the order of the codes' table.
std::vector<std::pair<std::string_view, std::size_t>> countByCode(
    const std::vector<LintedInput>& linted) {
    // The reason's numeric value is the index here and in reasonCodes, so the enumerators must run
    // from 0 in the table's order; one beyond the table would write outside the array.
    std::array<std::size_t, diagnostics::reasonCodes.size()> counts{};
    for (const LintedInput& input : linted) {
        for (const diagnostics::Finding& finding : input.findings) {
            ++counts[static_cast<std::size_t>(finding.reason)];
        }
    }
    std::vector<std::pair<std::string_view, std::size_t>> out;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        // Codes without findings are dropped: counts of 0, 3, 0, 4 give two entries, in table
        // order.
        if (counts[i] != 0) {
            out.emplace_back(diagnostics::reasonCodes[i], counts[i]);
        }
    }
    return out;
}

// "2 files, 7 findings: unknown-property 3, value-rejected 4".
std::string summaryLine(std::size_t files, const std::vector<LintedInput>& linted) {
    const auto counts = countByCode(linted);
    std::size_t total = 0;
    std::string byCode;
    for (const auto& [code, count] : counts) {
        total += count;
        // The first code is introduced by a colon and later ones by a comma. Counts of 3 and 4
        // make ": unknown-property 3, value-rejected 4" and a total of 7; with no counts byCode
        // stays empty and the line ends after "no findings".
        byCode += (byCode.empty() ? ": " : ", ") + std::string(code) + " " + std::to_string(count);
    }
    return std::to_string(files) + (files == 1 ? " file, " : " files, ") +
           (total == 0 ? std::string("no findings")
                       : std::to_string(total) + (total == 1 ? " finding" : " findings")) +
           byCode + "\n";
}

Json summaryJson(std::size_t files, const std::vector<LintedInput>& linted) {
    // Made an object from the start, so that it is written as {} and not null when there are no
    // findings.
    Json byCode = Json::object();
    std::size_t total = 0;
    for (const auto& [code, count] : countByCode(linted)) {
        byCode[std::string(code)] = count;
        total += count;
    }
    // Each inner pair starts with a string, which is what makes the JSON library build an object
    // here and not an array.
    return {{"files", files}, {"findings", total}, {"byCode", std::move(byCode)}};
}

}  // namespace

// Every input is linted before anything is written, and results keep the order of the inputs, so
// index i means the same sheet in both lists.
int runLint(const LintOptions& options) {
    std::vector<LintedInput> linted;
    int status = exitSuccess;
    for (const std::string& input : options.inputs) {
        linted.push_back(lintOne(input, options));
        // Valid only until the next push_back, which may move the elements.
        const LintedInput& last = linted.back();
        // Strict counts only shown findings: a sheet whose single finding is ignored still passes.
        // A code other than 0 fails the run with or without strict, even if no finding is shown.
        if (!last.error.empty() || last.code != 0 || (options.strict && !last.findings.empty())) {
            status = exitFailure;
        }
    }
    std::string out;
    if (options.json) {
        Json inputs = Json::array();
        for (std::size_t i = 0; i < linted.size(); ++i) {
            inputs.push_back(inputJson(linted[i], options.inputs[i]));
        }
        Json document = toolDocument(lintSchemaName, lintSchemaVersion, std::move(inputs));
        // The file count is that of all inputs, including those that failed and so add no
        // findings.
        document["summary"] = summaryJson(options.inputs.size(), linted);
        out = jsonText(document);
    } else {
        for (std::size_t i = 0; i < linted.size(); ++i) {
            out += findingLines(linted[i], displayName(options.inputs[i]));
        }
        out += summaryLine(options.inputs.size(), linted);
    }
    // Output that cannot be written gives exitFailure whatever the sheets' own status was.
    try {
        writeOutput(std::string(standardStream), out);
    } catch (const ToolError& error) {
        report("output", error.what());
        return exitFailure;
    }
    return status;
}

}  // namespace telvo::tool
