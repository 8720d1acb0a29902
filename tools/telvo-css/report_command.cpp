// report: one HTML page that shows, record by record, what the sheet writes and what the host
// will hold, with the fields, the findings and the source.
#include "adapt_outcome.h"
#include "commands.h"
#include "errors.h"
#include "file_io.h"
#include "import_text.h"
#include "observed_import.h"
#include "report_data.h"
#include "report_page.h"

namespace telvo::tool {
// A sheet that fails to import still gets its page, which carries the error, while the exit code
// tells of the failure. Only an exception ends the run without a finished page.
int runReport(const ReportOptions& options) {
    const std::string output =
        options.output.empty() ? outputName(options.input, ".report.html") : options.output;
    try {
        ImportText text;
        const diagnostics::ImportReport observed =
            observedImport(options.input, options.encoding, text);
        if (observed.code != 0) {
            report(options.input, importErrorText(static_cast<std::uint16_t>(observed.code),
                                                  Importer::diagnostics));
        }
        const std::string name = displayName(options.input);
        Json data = reportData(name, text, observed);
        // The adapted outcome comes from a second import of the same input. It joins the sheet's
        // data here, because reportData knows only the import as written.
        if (options.adapt) {
            data["sheet"]["adapted"] = {
                {"asWritten", outcomeJson(outcomeOf(observed))},
                {"adapted",
                 outcomeJson(outcomeOf(adaptedImport(options.input, options.encoding)))}};
        }
        // The page is complete in memory before the output is touched, so a failure in reading,
        // importing or decoding leaves an existing report as it was.
        writeOutput(output, reportPage(name, data));
        return observed.code != 0 ? exitFailure : exitSuccess;
    } catch (const ToolError& error) {
        report(options.input, error.what());
        return exitFailure;
    } catch (const std::bad_alloc&) {
        report(options.input, outOfMemoryText);
        return exitFailure;
    }
}

}  // namespace telvo::tool
