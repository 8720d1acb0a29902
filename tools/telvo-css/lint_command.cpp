// lint: what the host will not receive of a style sheet, and why, one finding a line.
#include "commands.h"
#include "errors.h"
#include "file_io.h"
#include "json_schema.h"
#include "observed_import.h"
#include "table_printer.h"

namespace telvo::tool {
namespace {

inline constexpr std::string_view lintSchemaName = "telvo-css/lint";
inline constexpr int lintSchemaVersion = 1;

std::string findingLines(const diagnostics::ImportReport& report, const std::string& file) {
    std::string out;
    for (const diagnostics::Finding& finding : report.findings) {
        out += file + ":" + positionText(finding.at) + ": " +
               std::string(diagnostics::codeOf(finding.reason)) + ": " +
               printableText(reportText(finding.detail)) + "\n";
    }
    return out;
}

Json lintDocument(const diagnostics::ImportReport& report, const std::string& source) {
    Json j;
    j["schema"] = lintSchemaName;
    j["version"] = lintSchemaVersion;
    j["source"] = source;
    j["code"] = report.code;
    j["findings"] = Json::array();
    for (const diagnostics::Finding& finding : report.findings) {
        j["findings"].push_back({{"code", diagnostics::codeOf(finding.reason)},
                                 {"line", finding.at.line},
                                 {"column", finding.at.column},
                                 {"detail", reportText(finding.detail)}});
    }
    return j;
}

}  // namespace

int runLint(const LintOptions& options) {
    return withObservedImport(options.input, options.encoding, [&](const diagnostics::ImportReport& observed) {
        writeOutput(std::string(standardStream),
                    options.json ? jsonText(lintDocument(observed, options.input))
                                 : findingLines(observed, displayName(options.input)));
        const bool failed = observed.code != 0 || (options.strict && !observed.findings.empty());
        return failed ? exitFailure : exitSuccess;
    });
}

}  // namespace telvo::tool
