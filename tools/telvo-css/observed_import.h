// The import that lint, explain and report run: the diagnostics library linked into the tool, which
// imports as the filter does and reports what it dropped and where every field came from.
#pragma once

#include <cstdint>
#include <new>
#include <string>
#include <utility>

#include "commands.h"
#include "diagnostics/import_report.h"
#include "errors.h"
#include "import_text.h"

namespace telvo::tool {

// Reads the style sheet (- for standard input) in the encoding and imports it with its report;
// `hint` receives what the text's bytes suggest about its encoding. A text holding its
// terminator before its end is reported as a warning, as import does. Raises ToolError when the
// file cannot be read or is not text of the encoding.
diagnostics::ImportReport observedImport(const std::string& path, Encoding encoding,
                                         std::string& hint);
// The same, `text` receiving the text imported, its hint included.
diagnostics::ImportReport observedImport(const std::string& path, Encoding encoding,
                                         ImportText& text);

// Runs `use` with the observed import of the file and returns what it returns; a failed import
// is told on standard error first. A file that cannot be read, or running out of memory, is told
// there instead, and `fail` gets the message and gives the result.
template <class Use, class Fail>
auto withObservedImport(const std::string& path, Encoding encoding, Use&& use, Fail&& fail) {
    std::string error;
    try {
        std::string hint;
        diagnostics::ImportReport observed = observedImport(path, encoding, hint);
        if (observed.code != 0) {
            report(path, importFailureText(static_cast<std::uint16_t>(observed.code), hint,
                                           Importer::diagnostics));
        }
        return use(observed);
    } catch (const ToolError& failure) {
        error = failure.what();
    } catch (const std::bad_alloc&) {
        error = outOfMemoryText;
    }
    report(path, error);
    return fail(error);
}

// The same, a failure giving exitFailure.
template <class Use>
int withObservedImport(const std::string& path, Encoding encoding, Use&& use) {
    return withObservedImport(path, encoding, std::forward<Use>(use),
                              [](const std::string&) { return exitFailure; });
}

// A text of the report (a detail, a declaration, a selector) as UTF-8: the sheet's 8-bit text
// is Windows-1252, which UTF-8 text passes through unchanged.
std::string reportText(const std::string& text);

// "LINE:COLUMN".
std::string positionText(diagnostics::Position at);

}  // namespace telvo::tool
