// pack, export and info: the commands that drive export and ask the filter about itself.
#include <new>
#include <optional>
#include <span>
#include <string>

#include "commands.h"
#include "errors.h"
#include "file_io.h"
#include "file_kind.h"
#include "filter_module.h"
#include "json_schema.h"
#include "output_encoding.h"
#include "record_pack.h"
#include "table_printer.h"
#include "telvo/telvo17_css.h"
#include "unexportable.h"

namespace telvo::tool {
namespace {

// Versions the layout of the JSON that info prints; it is separate from the values the filter
// reports about itself.
inline constexpr int infoSchemaVersion = 1;

}  // namespace

// Changed names are reported only after the output is written, so a run that fails earlier prints
// just its error.
int runPack(const PackOptions& options) {
    try {
        const std::vector<std::byte> json = readInput(options.input);
        // The view takes its length from the bytes read, so the input needs no terminating zero;
        // json has to stay alive while it is parsed.
        std::vector<StyleRecord> records = recordsFromJson(
            std::string_view(reinterpret_cast<const char*>(json.data()), json.size()));
        if (options.skipUnexportable) {
            leaveOutForbidden(options.input, records);
        }
        // The cast keeps the low 16 bits, so the format version must already lie between 0 and
        // 65535.
        writeOutput(options.output,
                    packHostBlock(records, static_cast<std::uint16_t>(options.formatVersion)));
        reportChangedNames(options.input, tableStyles(records));
        return exitSuccess;
    } catch (const ToolError& error) {
        report(options.input, error.what());
    } catch (const std::bad_alloc&) {
        report(options.input, outOfMemoryText);
    }
    return exitFailure;
}

int runExport(const ExportOptions& options) {
    // Declared outside the try because the handler for a filter failure reads the block again to
    // explain what went wrong.
    std::vector<std::byte> block;
    try {
        block = readInput(options.input);
        if (options.skipUnexportable) {
            // A span cannot change the block's length, so the block keeps its size and whatever is
            // left out is marked within its bytes.
            leaveOutForbidden(options.input, std::span<std::byte>(block));
        }
        if (!options.fileMode) {
            // An empty output name means standard output. The resolved name also goes to
            // exportEncoding, so the encoding can depend on where the text ends up.
            const std::string output =
                options.output.empty() ? std::string(standardStream) : options.output;
            writeOutput(output, encodedText(exportToMemory(block),
                                            exportEncoding(options.encoding, output)));
        } else {
            // A failed export leaves no part of a style sheet behind: the file is discarded.
            OutputFile file(options.output);
            // The export writes through the system handle, past the buffer of the FILE that
            // OutputFile holds, so nothing should be written with file.write() beside it. If it
            // throws, commit() is not reached and the destructor discards the file.
            exportToFile(block, file.handle());
            file.commit();
        }
        if (const std::optional<HostStyles> found = hostStyles(block)) {
            reportChangedNames(options.input, found->styles);
        }
        return exitSuccess;
    } catch (const FilterFailure& failure) {
        std::string message = failure.what();
        if (failure.code() == TELVO_ERR_BAD_STYLE_NAME) {
            // The failure code alone does not say which names were refused, so the styles are read
            // from the block again; when they cannot be found, the message stays as the filter
            // gave it.
            if (const std::optional<HostStyles> found = hostStyles(block)) {
                message += ": " + forbiddenNamesText(found->styles, leftOutStyles(found->styles)) +
                           " (--skip-unexportable leaves them out)";
            }
        }
        // Both codes can also come from input that is no host block at all, so the block is
        // examined for a hint, which is added only when there is one.
        if (failure.code() == TELVO_ERR_BAD_INPUT || failure.code() == TELVO_ERR_VERSION_TOO_NEW) {
            if (const std::string hint = notAHostBlockHint(block); !hint.empty()) {
                message += " (" + hint + ")";
            }
        }
        report(options.input, message);
        return exitFailure;
    } catch (const ToolError& error) {
        report(options.input, error.what());
    } catch (const std::bad_alloc&) {
        report(options.input, outOfMemoryText);
    }
    return exitFailure;
}

int runInfo(bool json) {
    const FilterInfo info = filterInfo();
    std::string text;
    if (json) {
        Json j;
        j["schema"] = "telvo-css/info";
        j["version"] = infoSchemaVersion;
        // The JSON and the table walk the same list of fields, so a field added there appears in
        // both, under its key here and its label in the table.
        for (const hostformat::format::InfoField& field : hostformat::format::filterInfoFields) {
            j[std::string(field.key)] = info.get(field);
        }
        text = jsonText(j);
    } else {
        TablePrinter table({"FIELD", "VALUE"});
        for (const hostformat::format::InfoField& field : hostformat::format::filterInfoFields) {
            table.addRow({std::string(field.label), std::to_string(info.get(field))});
        }
        text = table.text();
    }
    try {
        writeOutput(std::string(standardStream), text);
        return exitSuccess;
    } catch (const ToolError& error) {
        // This command reads no input, so a failed write is reported under a fixed word where the
        // others give the input's name.
        report("output", error.what());
        return exitFailure;
    }
}

}  // namespace telvo::tool
