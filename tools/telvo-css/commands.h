// The subcommands. Each returns the exit status and reports its failures on standard error,
// naming the file they concern.
#pragma once

#include <string>
#include <vector>

#include "adapt_sheet.h"
#include "import_text.h"
#include "output_encoding.h"

namespace telvo::tool {

struct ImportOptions {
    std::vector<std::string> inputs;
    std::string output;     // the result block of the one input
    std::string outputDir;  // one result block an input
    bool json = false;
    bool all = false;  // the table shows every row of every record
    unsigned jobs = 1;
    Encoding encoding = Encoding::automatic;
};

struct DumpOptions {
    std::string input;
    bool json = false;
    bool all = false;  // the table shows every row of every record
};

struct PackOptions {
    std::string input;
    std::string output;
    unsigned formatVersion = 0;
    bool skipUnexportable = false;
};

struct ExportOptions {
    std::string input;
    std::string output;
    bool fileMode = false;
    bool skipUnexportable = false;
    OutputEncoding encoding = OutputEncoding::automatic;
};

struct RoundtripOptions {
    std::string input;
    Encoding encoding = Encoding::automatic;
    OutputEncoding outputEncoding = OutputEncoding::automatic;
};

struct LintOptions {
    std::vector<std::string> inputs;
    std::vector<std::string> select;  // empty: every code
    std::vector<std::string> ignore;
    bool json = false;
    bool strict = false;
    // Also the outcome of the adapted sheet beside the original's.
    bool adapt = false;
    Encoding encoding = Encoding::automatic;
};

struct ExplainOptions {
    std::string input;
    std::string selector;  // empty: every record
    bool json = false;
    Encoding encoding = Encoding::automatic;
};

struct ReportOptions {
    std::string input;
    std::string output;  // empty: NAME.report.html in the current folder
    bool adapt = false;
    Encoding encoding = Encoding::automatic;
};

struct AdaptOptions {
    std::string input;
    std::string output;  // empty: standard output
    adapt::Medium medium = adapt::Medium::print;
    std::string map;
    std::string rootFontSize;  // empty: the sheet's, else 16px
    bool json = false;
};

int runImport(const ImportOptions& options);
int runDump(const DumpOptions& options);
int runPack(const PackOptions& options);
int runExport(const ExportOptions& options);
int runRoundtrip(const RoundtripOptions& options);
int runInfo(bool json);
int runSupport(bool json);
int runLint(const LintOptions& options);
int runExplain(const ExplainOptions& options);
int runReport(const ReportOptions& options);
int runAdapt(const AdaptOptions& options);

// The adapted sheet of the input. Raises ToolError when a file cannot be read or an option is
// wrong, std::bad_alloc when memory runs out.
adapt::AdaptResult adaptFile(const std::string& input, const AdaptOptions& options);

// "telvo-css: SUBJECT: MESSAGE" on standard error; standard input is named as such.
void report(const std::string& subject, const std::string& message);

}  // namespace telvo::tool
