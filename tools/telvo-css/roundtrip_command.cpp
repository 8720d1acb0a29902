// roundtrip: import, the records packed as a host's style table, export.
#include "commands.h"
#include "errors.h"
#include "file_io.h"
#include "filter_module.h"
#include "import_text.h"
#include "record_pack.h"
#include "record_view.h"
#include "unexportable.h"

namespace telvo::tool {
namespace {

std::string countText(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "12 records imported, 9 rules exported; left out: 1 with no kind, 1 the host's default
// style, 1 with # { } / @ or \ in the name".
std::string summaryText(std::size_t imported, const LeftOutCounts& counts) {
    std::string text = countText(imported, "record", "records") + " imported, " +
                       countText(counts.exported, "rule", "rules") + " exported; left out: ";
    if (counts.noName != 0) {
        text += std::to_string(counts.noName) + " without a name, ";
    }
    return text + std::to_string(counts.noKind) + " with no kind, " +
           std::to_string(counts.defaultStyle) + " the host's default style [NORMAL], " +
           std::to_string(counts.forbiddenName) + " with # { } / @ or \\ in the name";
}

}  // namespace

int runRoundtrip(const RoundtripOptions& options) {
    try {
        std::string warning;
        const std::vector<std::byte> block = importFile(options.input, options.encoding, warning);
        if (!warning.empty()) {
            report(options.input, "warning: " + warning);
        }
        DecodedResult result = decodeResultBlock(block);
        const std::vector<TableStyle> styles = tableStyles(result.records);
        const std::vector<LeftOut> leftOut = leftOutStyles(styles);
        for (std::size_t i = 0; i < leftOut.size(); ++i) {
            if (leftOut[i] == LeftOut::forbiddenName) {
                leaveOut(result.records[i]);
            }
        }
        reportLeftOut(options.input, styles, leftOut);
        writeOutput(std::string(standardStream), exportToMemory(packHostBlock(result.records)));
        report(options.input, summaryText(result.records.size(), countLeftOut(leftOut)));
        return exitSuccess;
    } catch (const ToolError& error) {
        report(options.input, error.what());
        return exitFailure;
    }
}

}  // namespace telvo::tool
