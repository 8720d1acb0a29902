// telvo-css: a host of the filter on the command line. It converts style sheets into host style
// records and host blocks into style sheets, calling the filter only through its exports; lint
// and explain run the diagnostics library linked into the tool instead.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <thread>

#include "commands.h"
#include "errors.h"
#include "file_io.h"
#include "module_info.h"
#include "record_pack.h"

namespace {

using namespace telvo::tool;

// A usage error names the problem, then shows the usage of the subcommand concerned.
std::string usageFailure(const CLI::App* app, const CLI::Error& error) {
    return std::string("telvo-css: ") + error.what() + "\n\n" + app->help();
}

constexpr unsigned maxJobs = 1024;

unsigned defaultJobs() {
    return std::clamp(std::thread::hardware_concurrency(), 1u, maxJobs);
}

int usageError(const CLI::App& app, const std::string& message) {
    std::fprintf(stderr, "telvo-css: %s\n\n%s", message.c_str(), app.help("telvo-css").c_str());
    return exitUsage;
}

// Checks across options that CLI11 cannot state: one output file for one input, and standard
// input read once.
std::optional<std::string> importMisuse(const ImportOptions& options) {
    if (!options.output.empty() && options.inputs.size() != 1) {
        return "-o writes the result block of one input; use --out-dir DIR for several";
    }
    if (std::ranges::count(options.inputs, std::string(standardStream)) > 1) {
        return "standard input (-) can be read only once";
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    useBinaryStandardStreams();

    CLI::App app{
        "Converts style sheets into the host's style records and host blocks back into style "
        "sheets, through the telvo17_css filter. Exit status: 0 success, 1 a file or conversion "
        "failed, 2 usage error.",
        "telvo-css"};
    app.failure_message(usageFailure);
    // Options start with "-" everywhere, so that "/path" is a file also on Windows.
    app.allow_windows_style_options(false);
    app.require_subcommand(1);
    app.set_version_flag("--version", versionText,
                         "Print the version of telvo-css and the filter module it runs on");

    ImportOptions importOptions;
    importOptions.jobs = defaultJobs();
    CLI::App* import = app.add_subcommand(
        "import",
        "Import style sheets (8-bit, or UTF-16 with a byte-order mark) and print their records");
    import->add_option("STYLE.css", importOptions.inputs, "Style sheets; - reads standard input")
        ->required();
    CLI::Option* output = import->add_option("-o,--output", importOptions.output,
                                             "Also write the result block of the one input");
    import
        ->add_option("--out-dir", importOptions.outputDir,
                     "Also write each input's result block into DIR as NAME.blk")
        ->excludes(output)
        ->check(CLI::ExistingDirectory);
    import->add_flag("--json", importOptions.json,
                     "Print JSON (docs/telvo-css.md) instead of a table");
    import
        ->add_option("-j,--jobs", importOptions.jobs,
                     "Inputs converted at the same time (default: the number of cores)")
        ->check(CLI::Range(1u, maxJobs));

    DumpOptions dumpOptions;
    CLI::App* dump = app.add_subcommand("dump", "Print the records of a saved result block");
    dump->add_option("RESULT.blk", dumpOptions.input, "Result block; - reads standard input")
        ->required();
    dump->add_flag("--json", dumpOptions.json, "Print JSON instead of a table");

    PackOptions packOptions;
    packOptions.formatVersion = defaultFormatVersion;
    CLI::App* pack = app.add_subcommand(
        "pack", "Build a host block (header, a section, the style table) from JSON styles");
    pack->add_option("STYLES.json", packOptions.input,
                     "Records document or array of records; - reads standard input")
        ->required();
    pack->add_option("-o,--output", packOptions.output,
                     "Host block to write; - for standard output")
        ->required();
    pack->add_option("--format-version", packOptions.formatVersion,
                     "Exchange-format version in the block's header")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();

    ExportOptions exportOptions;
    CLI::App* exportCommand =
        app.add_subcommand("export", "Export a host block to CSS and print it or write it");
    exportCommand->add_option("DOC.blk", exportOptions.input, "Host block; - reads standard input")
        ->required();
    CLI::Option* exportOutput = exportCommand->add_option("-o,--output", exportOptions.output,
                                                          "Write the CSS to this file");
    exportCommand
        ->add_flag("--file-mode", exportOptions.fileMode,
                   "Let the filter write into the file's handle instead of a memory block")
        ->needs(exportOutput);

    std::string roundtripInput;
    CLI::App* roundtrip = app.add_subcommand(
        "roundtrip",
        "Import a style sheet, pack its records as a style table, export and print the CSS");
    roundtrip->add_option("STYLE.css", roundtripInput, "Style sheet; - reads standard input")
        ->required();

    LintOptions lintOptions;
    CLI::App* lint = app.add_subcommand(
        "lint", "Report, one line each, what the host will not receive of a style sheet and why");
    lint->add_option("STYLE.css", lintOptions.input, "Style sheet; - reads standard input")
        ->required();
    lint->add_flag("--json", lintOptions.json, "Print JSON instead of lines");
    lint->add_flag("--strict", lintOptions.strict, "Exit with 1 when anything was found");

    ExplainOptions explainOptions;
    CLI::App* explain = app.add_subcommand(
        "explain", "Show where every field, mask bit and extension block of each record came from");
    explain->add_option("STYLE.css", explainOptions.input, "Style sheet; - reads standard input")
        ->required();
    explain->add_option("SELECTOR", explainOptions.selector, "Only the record of this name");
    explain->add_flag("--json", explainOptions.json, "Print JSON instead of text");

    bool infoJson = false;
    CLI::App* info = app.add_subcommand("info", "Print what GetFilterInfo reports");
    info->add_flag("--json", infoJson, "Print JSON instead of a table");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int status = app.exit(error);
        return status == 0 ? exitSuccess : exitUsage;
    }

    if (import->parsed()) {
        if (const auto misuse = importMisuse(importOptions)) {
            return usageError(*import, *misuse);
        }
        return runImport(importOptions);
    }
    if (dump->parsed()) {
        return runDump(dumpOptions);
    }
    if (pack->parsed()) {
        return runPack(packOptions);
    }
    if (exportCommand->parsed()) {
        if (exportOptions.fileMode && exportOptions.output == standardStream) {
            return usageError(*exportCommand,
                              "--file-mode writes into a file, not standard output");
        }
        return runExport(exportOptions);
    }
    if (roundtrip->parsed()) {
        return runRoundtrip(roundtripInput);
    }
    if (lint->parsed()) {
        return runLint(lintOptions);
    }
    if (explain->parsed()) {
        return runExplain(explainOptions);
    }
    if (info->parsed()) {
        return runInfo(infoJson);
    }
    return exitUsage;
}
