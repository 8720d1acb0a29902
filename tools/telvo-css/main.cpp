// telvo-css: a host of the filter on the command line. It converts style sheets into host style
// records and host blocks into style sheets, calling the filter only through its exports; lint,
// explain and report run the diagnostics library linked into the tool instead.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <new>
#include <optional>
#include <thread>

#include "commands.h"
#include "diagnostics/import_report.h"
#include "errors.h"
#include "file_io.h"
#include "import_text.h"
#include "module_info.h"
#include "record_pack.h"
#include "terminal.h"

namespace {

using namespace telvo::tool;

// A usage error names the problem, then shows the usage of the subcommand concerned.
std::string usageFailure(const CLI::App* app, const CLI::Error& error) {
    // CLI11 passes the application whose exit() is called, here the root; its help() hands over to
    // the subcommand already selected, and shows the general usage when none was.
    return std::string("telvo-css: ") + error.what() + "\n\n" + app->help();
}

// Bounds both the default job count and what -j accepts, so the two cannot drift apart.
constexpr unsigned maxJobs = 1024;

// hardware_concurrency() may return 0 when the count is unknown. The clamp turns 0 into 1, keeps 8
// as 8 and cuts 2000 to 1024. It is needed here because the range check on -j looks at a typed
// value, not at this default.
unsigned defaultJobs() {
    return std::clamp(std::thread::hardware_concurrency(), 1u, maxJobs);
}

// --encoding for every command that reads a style sheet.
void addEncodingOption(CLI::App* command, Encoding& encoding) {
    // Both lists come from encodingNames: `known` is joined with ", " for the error message,
    // `options` with "|" for the help. The separator is left out while the string is still empty,
    // so neither list starts with one.
    std::string known;
    std::string options;
    for (const EncodingName& name : encodingNames) {
        known += known.empty() ? "" : ", ";
        known += name.name;
        options += options.empty() ? "" : "|";
        options += name.name;
    }
    // The validator is copied into the option and runs during parsing, after this function has
    // returned; that is why the lambda captures `known` by value. An empty return string means the
    // value is accepted, and a non-empty one is the error text.
    const CLI::Validator knownName(
        [known](std::string& value) -> std::string {
            // Matching ignores case by lowering a copy, so that "UTF-8" finds "utf-8" while the
            // error can still quote the value as it was typed. The parameter is unsigned char
            // because std::tolower is undefined for negative values, which a plain char of 0x80
            // and above can be.
            std::string name = value;
            std::ranges::transform(name, name.begin(), [](unsigned char c) {
                return static_cast<char>(std::tolower(c));
            });
            const auto found = std::ranges::find(encodingNames, name, &EncodingName::name);
            if (found == encodingNames.end()) {
                return "unknown encoding \"" + value + "\" (known: " + known + ")";
            }
            // CLI11 converts the text to the enumeration after this step, and reads an enumeration
            // as its number. Replacing the name by that number is what makes the conversion
            // succeed.
            value = std::to_string(static_cast<int>(found->encoding));
            return {};
        },
        "", "encoding");
    // The option keeps a reference to `encoding`, so the caller's variable must outlive the parse.
    // Without the option on the command line it keeps the value it had. transform() is used rather
    // than check() because the validator rewrites its argument.
    command
        ->add_option("--encoding", encoding,
                     "How the style sheet's bytes are read: auto (the default: a byte-order mark, "
                     "else UTF-8 when the text is valid UTF-8 with bytes of 0x80 and above, else "
                     "ansi), ansi (as they are), utf-8, utf-16le or utf-16be")
        ->transform(knownName)
        ->option_text(options);
}

// --encoding of export, --output-encoding of export and roundtrip: how the CSS is written.
void addOutputEncodingOption(CLI::App* command, const std::string& names,
                             OutputEncoding& encoding) {
    // Names for the error message, taken from the table so that it lists what the lookup below
    // accepts.
    std::string known;
    for (const OutputEncodingName& name : outputEncodingNames) {
        known += (known.empty() ? "" : ", ") + std::string(name.name);
    }
    // Works as the validator of addEncodingOption does, on the table of output encodings: match in
    // lower case, then hand CLI11 the number of the enumerator.
    const CLI::Validator knownName(
        [known](std::string& value) -> std::string {
            std::string name = value;
            std::ranges::transform(name, name.begin(), [](unsigned char c) {
                return static_cast<char>(std::tolower(c));
            });
            const auto found =
                std::ranges::find(outputEncodingNames, name, &OutputEncodingName::name);
            if (found == outputEncodingNames.end()) {
                return "unknown encoding \"" + value + "\" (known: " + known + ")";
            }
            value = std::to_string(static_cast<int>(found->encoding));
            return {};
        },
        "", "encoding");
    // `names` may hold several spellings separated by commas, which become aliases of one option.
    // The list shown in the help is written out here, unlike the one in the error message, so a
    // change to outputEncodingNames has to be repeated in it.
    command
        ->add_option(names, encoding,
                     "How the CSS is written: auto (the default: UTF-8 to a terminal whose "
                     "character set is UTF-8 and to an existing file that holds UTF-8; see "
                     "docs/telvo-css.md), ansi (the filter's bytes, in the ANSI code page) or "
                     "utf-8")
        ->transform(knownName)
        ->option_text("auto|ansi|utf-8");
}

// For misuse found after a successful parse, when CLI11 no longer reports errors itself. `app` is
// the subcommand; passing "telvo-css" to help() puts the program name before the command's own in
// the usage line.
int usageError(const CLI::App& app, const std::string& message) {
    std::fprintf(stderr, "telvo-css: %s\n\n%s", message.c_str(), app.help("telvo-css").c_str());
    return exitUsage;
}

// Standard input is read once: it names one input at most.
std::optional<std::string> standardInputMisuse(const std::vector<std::string>& inputs) {
    // For the inputs "-", "a.css", "-" the count is 2 and the message is returned. A file named
    // twice passes, since a file can be opened again.
    if (std::ranges::count(inputs, std::string(standardStream)) > 1) {
        return "standard input (-) can be read only once";
    }
    return std::nullopt;
}

// Checks across options that CLI11 cannot state: one output file for one input, and standard
// input read once.
std::optional<std::string> importMisuse(const ImportOptions& options) {
    // At least one input is certain here, because the positional is required, so a size other than
    // 1 means several. This test comes first: with -o and a repeated "-", the message about -o is
    // the one shown.
    if (!options.output.empty() && options.inputs.size() != 1) {
        return "-o writes the result block of one input; use --out-dir DIR for several";
    }
    return standardInputMisuse(options.inputs);
}

// The first argument that is not an option names the command; CLI11 would call an unknown one
// an unexpected argument.
std::optional<std::string> unknownCommand(const CLI::App& app, int argc, char** argv) {
    // Starts at 1 to skip the program name. The loop ends at the first argument without a leading
    // "-", known or not, so file names after the command are never compared. This relies on the
    // root application having no option that takes a value: such a value, standing before the
    // command, would be taken for the command.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.starts_with('-')) {
            continue;
        }
        // An empty filter makes get_subcommands return the declared commands. The overload without
        // an argument returns the parsed ones, and nothing has been parsed yet.
        for (const CLI::App* command : app.get_subcommands({})) {
            if (command->get_name() == argument) {
                return std::nullopt;
            }
        }
        return argument;
    }
    // Only options, or no arguments at all: CLI11 then handles --help and --version or reports the
    // missing command.
    return std::nullopt;
}

// Lists the commands from the application itself, so a newly added subcommand appears without a
// change here.
int unknownCommandError(const CLI::App& app, const std::string& name) {
    std::string commands;
    for (const CLI::App* command : app.get_subcommands({})) {
        commands += (commands.empty() ? "" : ", ") + command->get_name();
    }
    std::fprintf(stderr,
                 "telvo-css: unknown command \"%s\"; the commands are %s (telvo-css COMMAND "
                 "--help tells more)\n",
                 name.c_str(), commands.c_str());
    return exitUsage;
}

// --adapt imports a sheet and its adapted form, reading the file twice.
constexpr const char* adaptReadsTwice =
    "--adapt reads the sheet twice, which standard input (-) cannot give; name a file";

// A binary block on standard output shares it with no text, and goes to no terminal.
std::optional<std::string> blockOutputMisuse(const std::string& output) {
    // The terminal is asked about only when the output is "-"; a file name, or an empty string for
    // an option not given, passes.
    if (output == standardStream && isTerminal(stdout)) {
        return "-o - writes a binary block; standard output is a terminal: redirect it or name a "
               "file";
    }
    return std::nullopt;
}

// The handler that was in place before main installed terminateTool, which falls back on it. Null
// until main has stored it.
std::terminate_handler defaultTerminate = nullptr;

// A std::bad_alloc that no handler catches (one thrown on a thread, or out of a function that
// may not throw) ends the tool as every shortage of memory does; anything else as by default.
[[noreturn]] void terminateTool() noexcept {
    // Null when std::terminate was called with no exception in flight, for example by destroying a
    // thread that is still joinable. That case goes straight to the default handler.
    if (const std::exception_ptr failure = std::current_exception()) {
        try {
            // Throwing the exception again is the way to learn its type from an exception_ptr. The
            // catch-all below keeps other types from leaving this noexcept function, which would
            // call std::terminate again from inside its own handler.
            std::rethrow_exception(failure);
        } catch (const std::bad_alloc&) {
            reportOutOfMemory();
            // _Exit runs no static destructors and no atexit handlers, which other threads still
            // at work could collide with.
            std::_Exit(exitFailure);
        } catch (...) {
        }
    }
    if (defaultTerminate != nullptr) {
        defaultTerminate();
    }
    // A terminate handler must not return, so abort covers a missing default handler and one that
    // comes back.
    std::abort();
}

// Declares the commands, parses, checks what CLI11 cannot and hands the filled options to one run
// function, whose result is the exit status. The options structures are bound to CLI11 by
// reference; they have to stay alive and in place until the parse has filled them, so they are
// locals of this function.
int run(int argc, char** argv) {
    CLI::App app{
        "Converts style sheets into the host's style records and host blocks back into style "
        "sheets, through the telvo17_css filter. Exit status: 0 success, 1 a file or conversion "
        "failed, 2 usage error.",
        "telvo-css"};
    // Covers errors raised by the parse and printed by app.exit(); the checks made after it print
    // through usageError instead.
    app.failure_message(usageFailure);
    // Options start with "-" everywhere, so that "/path" is a file also on Windows.
    app.allow_windows_style_options(false);
    // Exactly one command per call, which the chain of parsed() tests at the end depends on.
    app.require_subcommand(1);
    app.set_version_flag("--version", versionText,
                         "Print the version of telvo-css and the filter module it runs on");

    ImportOptions importOptions;
    // Set before the parse, which overwrites it only when -j is given.
    importOptions.jobs = defaultJobs();
    CLI::App* import = app.add_subcommand(
        "import", "Import style sheets (8-bit, UTF-8 or UTF-16) and print their records");
    import->add_option("STYLE.css", importOptions.inputs, "Style sheets; - reads standard input")
        ->required();
    // The pointer is kept so that --out-dir can exclude this option: giving both is a parse error.
    // --out-dir also demands a directory that already exists.
    CLI::Option* output = import->add_option(
        "-o,--output", importOptions.output,
        "Also write the result block of the one input; - writes it alone to standard output");
    import
        ->add_option("--out-dir", importOptions.outputDir,
                     "Also write each input's result block into DIR as NAME.blk")
        ->excludes(output)
        ->check(CLI::ExistingDirectory);
    import->add_flag("--json", importOptions.json,
                     "Print JSON (docs/telvo-css.md) instead of a table");
    import->add_flag("--all", importOptions.all,
                     "Show in every record the values most records share, which the table "
                     "otherwise shows once");
    addEncodingOption(import, importOptions.encoding);
    import
        ->add_option("-j,--jobs", importOptions.jobs,
                     "Inputs converted at the same time (default: the number of cores)")
        ->check(CLI::Range(1u, maxJobs));

    DumpOptions dumpOptions;
    CLI::App* dump = app.add_subcommand("dump", "Print the records of a saved result block");
    dump->add_option("RESULT.blk", dumpOptions.input, "Result block; - reads standard input")
        ->required();
    dump->add_flag("--json", dumpOptions.json, "Print JSON instead of a table");
    dump->add_flag("--all", dumpOptions.all,
                   "Show in every record the values most records share, which the table "
                   "otherwise shows once");

    PackOptions packOptions;
    // Must be set before the option is declared, because capture_default_str() copies the current
    // value into the help text.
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
    pack->add_flag("--skip-unexportable", packOptions.skipUnexportable,
                   "Make the styles whose names hold # { } / @ or \\ styles of no kind, which "
                   "export leaves out, and list them on standard error");

    ExportOptions exportOptions;
    CLI::App* exportCommand =
        app.add_subcommand("export", "Export a host block to CSS and print it or write it");
    exportCommand->add_option("DOC.blk", exportOptions.input, "Host block; - reads standard input")
        ->required();
    // Kept for --file-mode, which needs it. The parse refuses --file-mode without -o, but "-o -"
    // satisfies the requirement and is turned away after the parse.
    CLI::Option* exportOutput = exportCommand->add_option("-o,--output", exportOptions.output,
                                                          "Write the CSS to this file");
    exportCommand
        ->add_flag("--file-mode", exportOptions.fileMode,
                   "Let the filter write into the file's handle instead of a memory block")
        ->needs(exportOutput);
    exportCommand->add_flag("--skip-unexportable", exportOptions.skipUnexportable,
                            "Leave out the styles whose names hold # { } / @ or \\, which fail "
                            "the whole export, and list them on standard error");
    // Two spellings of one option, possible because export reads no style sheet and so has no
    // input encoding to name.
    addOutputEncodingOption(exportCommand, "--encoding,--output-encoding", exportOptions.encoding);

    RoundtripOptions roundtripOptions;
    CLI::App* roundtrip = app.add_subcommand(
        "roundtrip",
        "Import a style sheet, pack its records as a style table, export and print the CSS; "
        "styles whose names export refuses are left out, and a summary ends on standard error");
    roundtrip
        ->add_option("STYLE.css", roundtripOptions.input, "Style sheet; - reads standard input")
        ->required();
    addEncodingOption(roundtrip, roundtripOptions.encoding);
    // Only the long name here: --encoding of roundtrip already says how the input is read.
    addOutputEncodingOption(roundtrip, "--output-encoding", roundtripOptions.outputEncoding);

    LintOptions lintOptions;
    CLI::App* lint = app.add_subcommand(
        "lint",
        "Report, one line each, what the host will not receive of style sheets and why, then a "
        "summary of the findings by code");
    lint->add_option("STYLE.css", lintOptions.inputs, "Style sheets; - reads standard input")
        ->required();
    // Shared by --select and --ignore. Unlike the encoding validators it leaves the value
    // unchanged and compares it with case respected. The list of known codes is put together only
    // when the lookup fails.
    const CLI::Validator reasonCode(
        [](const std::string& value) -> std::string {
            const auto& codes = telvo::diagnostics::reasonCodes;
            if (std::ranges::find(codes, value) != codes.end()) {
                return {};
            }
            std::string known;
            for (const std::string_view code : codes) {
                known += (known.empty() ? "" : ", ") + std::string(code);
            }
            return "unknown code \"" + value + "\" (known: " + known + ")";
        },
        "", "code");
    // The delimiter splits the value before the validator runs, so two codes joined by a comma are
    // checked one by one, and one unknown code fails the parse. Nothing here keeps --select and
    // --ignore from being given together.
    lint->add_option("--select", lintOptions.select, "Report only the findings of these codes")
        ->delimiter(',')
        ->check(reasonCode)
        ->option_text("CODE,...");
    lint->add_option("--ignore", lintOptions.ignore, "Report no findings of these codes")
        ->delimiter(',')
        ->check(reasonCode)
        ->option_text("CODE,...");
    lint->add_flag("--json", lintOptions.json, "Print JSON instead of lines");
    lint->add_flag("--strict", lintOptions.strict, "Exit with 1 when anything was found");
    lint->add_flag("--adapt", lintOptions.adapt,
                   "Also show what the host receives of each sheet as written and as adapt "
                   "rewrites it: declarations kept, records by kind");
    addEncodingOption(lint, lintOptions.encoding);

    ExplainOptions explainOptions;
    CLI::App* explain = app.add_subcommand(
        "explain", "Show where every field, mask bit and extension block of each record came from");
    explain->add_option("STYLE.css", explainOptions.input, "Style sheet; - reads standard input")
        ->required();
    // An optional second positional; the selector stays empty when it is missing.
    explain->add_option("SELECTOR", explainOptions.selector, "Only the record of this name");
    explain->add_flag("--json", explainOptions.json, "Print JSON instead of text");
    addEncodingOption(explain, explainOptions.encoding);

    ReportOptions reportOptions;
    CLI::App* reportCommand = app.add_subcommand(
        "report",
        "Write an HTML page that shows each record as the sheet writes it and as the "
        "host receives it, with its fields, findings and the source");
    reportCommand
        ->add_option("STYLE.css", reportOptions.input, "Style sheet; - reads standard input")
        ->required();
    reportCommand->add_option("-o,--output", reportOptions.output,
                              "The page to write (default: NAME.report.html here); - for "
                              "standard output");
    reportCommand->add_flag("--adapt", reportOptions.adapt,
                            "Also show what the host receives of the sheet as adapt rewrites "
                            "it, beside the sheet as written");
    addEncodingOption(reportCommand, reportOptions.encoding);

    AdaptOptions adaptOptions;
    CLI::App* adaptCommand = app.add_subcommand(
        "adapt",
        "Rewrite a style sheet into one that means the same for a medium and that the host "
        "reads as much of as it can; what changed and what could not be kept ends on standard "
        "error");
    adaptCommand->add_option("STYLE.css", adaptOptions.input, "Style sheet; - reads standard input")
        ->required();
    adaptCommand->add_option("-o,--output", adaptOptions.output,
                             "Write the adapted sheet to this file (default: standard output)");
    // CheckedTransformer replaces a name by its enumerator and refuses names outside the map. No
    // case filter is passed to it, so "Print" is refused here, although the --encoding names match
    // in either case.
    const std::map<std::string, telvo::adapt::Medium> media{
        {"print", telvo::adapt::Medium::print},
        {"screen", telvo::adapt::Medium::screen},
        {"all", telvo::adapt::Medium::all}};
    adaptCommand
        ->add_option("--media", adaptOptions.medium,
                     "The medium the sheet is adapted for: print (the default), screen or all "
                     "(only what applies to every medium)")
        ->transform(CLI::CheckedTransformer(media))
        ->option_text("print|screen|all");
    adaptCommand->add_option("--map", adaptOptions.map,
                             "A JSON style map: per selector, the host style's name and kind");
    adaptCommand->add_option("--root-font-size", adaptOptions.rootFontSize,
                             "What 1rem is, in px or pt (default: the font size the sheet gives "
                             "the root element, else 16px)");
    adaptCommand->add_flag("--json", adaptOptions.json,
                           "Print the changes and findings as JSON (with the sheet, when no -o "
                           "names a file)");

    bool infoJson = false;
    CLI::App* info = app.add_subcommand("info", "Print what GetFilterInfo reports");
    info->add_flag("--json", infoJson, "Print JSON instead of a table");

    bool supportJson = false;
    CLI::App* support = app.add_subcommand(
        "support",
        "Print the support profile: for each property the host has a place for, the field or "
        "block it sets, the keywords and values it takes, what export writes back and what is "
        "dropped");
    support->add_flag("--json", supportJson, "Print JSON instead of text");

    // Has to follow the last add_subcommand call, since it compares against the declared commands,
    // and precede the parse, which would otherwise report the unknown name first.
    if (const auto name = unknownCommand(app, argc, argv)) {
        return unknownCommandError(app, *name);
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version also arrive as ParseError; exit() prints their text and returns 0.
        // Other errors yield a CLI11 code of their own, which is folded into exitUsage to keep to
        // the statuses the help promises.
        const int status = app.exit(error);
        return status == 0 ? exitSuccess : exitUsage;
    }

    // Misuse is looked for before the command runs, so a usage error leaves no conversion half
    // done.
    if (import->parsed()) {
        if (const auto misuse = importMisuse(importOptions)) {
            return usageError(*import, *misuse);
        }
        if (const auto misuse = blockOutputMisuse(importOptions.output)) {
            return usageError(*import, *misuse);
        }
        return runImport(importOptions);
    }
    if (dump->parsed()) {
        return runDump(dumpOptions);
    }
    if (pack->parsed()) {
        if (const auto misuse = blockOutputMisuse(packOptions.output)) {
            return usageError(*pack, *misuse);
        }
        return runPack(packOptions);
    }
    if (exportCommand->parsed()) {
        // The requirement declared on the option is met by "-", yet standard output is not a file
        // the filter could be given by name, so it is refused here.
        if (exportOptions.fileMode && exportOptions.output == standardStream) {
            return usageError(*exportCommand,
                              "--file-mode writes into a file, not standard output");
        }
        // Only an explicit utf-8 is refused; auto and ansi go through to runExport.
        if (exportOptions.fileMode && exportOptions.encoding == OutputEncoding::utf8) {
            return usageError(*exportCommand,
                              "--file-mode writes the filter's own bytes, in the ANSI code page; "
                              "--encoding utf-8 needs memory mode");
        }
        return runExport(exportOptions);
    }
    if (roundtrip->parsed()) {
        return runRoundtrip(roundtripOptions);
    }
    if (lint->parsed()) {
        if (const auto misuse = standardInputMisuse(lintOptions.inputs)) {
            return usageError(*lint, *misuse);
        }
        // One "-" among several inputs is enough to refuse --adapt, whereas plain lint accepts a
        // single one.
        if (lintOptions.adapt && std::ranges::count(lintOptions.inputs, standardStream) != 0) {
            return usageError(*lint, adaptReadsTwice);
        }
        return runLint(lintOptions);
    }
    if (explain->parsed()) {
        // Replaced in place before runExplain sees it. The input path is passed on as parsed.
        explainOptions.selector = argumentText(explainOptions.selector);
        return runExplain(explainOptions);
    }
    if (reportCommand->parsed()) {
        if (reportOptions.adapt && reportOptions.input == standardStream) {
            return usageError(*reportCommand, adaptReadsTwice);
        }
        return runReport(reportOptions);
    }
    if (adaptCommand->parsed()) {
        return runAdapt(adaptOptions);
    }
    if (info->parsed()) {
        return runInfo(infoJson);
    }
    if (support->parsed()) {
        return runSupport(supportJson);
    }
    // Not expected to be reached: without a command, require_subcommand(1) has already made the
    // parse fail.
    return exitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    // Comes first so that a failure on any later step, or on a thread a command starts, finds the
    // handler installed. The previous handler is saved for terminateTool.
    defaultTerminate = std::set_terminate(terminateTool);
    prepareStandardStreams();
    // The commands report what fails on the way with the file it concerns; what reaches here
    // ran out while parsing the arguments or writing the output of several inputs.
    try {
        // std::bad_alloc derives from std::exception, so its handler must stand first or the
        // general message would replace the one for memory. Both handlers fall through to the
        // return of exitFailure below.
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        reportOutOfMemory();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "telvo-css: unexpected failure: %s\n", failure.what());
    }
    return exitFailure;
}
