// roundtrip: import, the records packed as a host's style table, export.
#include <algorithm>
#include <new>
#include <string_view>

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

// Only a count of exactly 1 takes the singular: "1 rule", but "0 rules" and "2 rules".
std::string countText(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Export writes a rule a style, its selector and "{" ending the rule's first line.
std::size_t ruleCount(std::string_view css) {
    std::size_t rules = 0;
    std::size_t start = 0;
    while (start < css.size()) {
        // A last line without a newline makes find return npos, which min turns into css.size();
        // start then becomes size + 1 and the loop ends.
        const std::size_t end = std::min(css.find('\n', start), css.size());
        std::string_view line = css.substr(start, end - start);
        // In CRLF text the line still ends in a carriage return here, and the test for "{" below
        // would miss each rule.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        // The comparison adds 1 or 0: "p.Note {" counts, while a tab-indented declaration, a lone
        // "}" and an empty line do not.
        rules += !line.empty() && line.front() != '\t' && line.ends_with('{');
        start = end + 1;
    }
    return rules;
}

// "12 records imported, 8 rules exported; left out: 1 with no kind, 1 the host's default
// style [NORMAL], 1 with # { } / @ or \ in the name, 1 with nothing to export".
std::string summaryText(std::size_t imported, std::size_t rules, const LeftOutCounts& counts) {
    std::string text = countText(imported, "record", "records") + " imported, " +
                       countText(rules, "rule", "rules") + " exported; left out: ";
    // This part appears only when it applies; the three counts after it are printed even when they
    // are 0.
    if (counts.noName != 0) {
        text += std::to_string(counts.noName) + " without a name, ";
    }
    text += std::to_string(counts.noKind) + " with no kind, " +
            std::to_string(counts.defaultStyle) + " the host's default style [NORMAL], " +
            std::to_string(counts.forbiddenName) + " with # { } / @ or \\ in the name";
    // The counts are unsigned, so the test also keeps the subtraction from wrapping. With 9
    // exported and 8 rules the text gains "1 with nothing to export".
    if (counts.exported > rules) {
        text += ", " + std::to_string(counts.exported - rules) + " with nothing to export";
    }
    return text;
}

}  // namespace

int runRoundtrip(const RoundtripOptions& options) {
    try {
        std::string warning;
        bool unicode = false;
        const std::vector<std::byte> block =
            importFile(options.input, options.encoding, warning, &unicode);
        if (!warning.empty()) {
            report(options.input, "warning: " + warning);
        }
        DecodedResult result = decodeResultBlock(block);
        // The list feeds only the summary below; it is not handed to packHostBlock.
        const std::vector<LeftOut> leftOut = leaveOutForbidden(options.input, result.records);
        const std::string css = exportToMemory(packHostBlock(result.records));
        // The whole style sheet exists in memory and is encoded before anything is written, so a
        // failure in import, decoding or export leaves no partial output. The summary goes through
        // report, apart from the CSS.
        writeOutput(std::string(standardStream),
                    encodedText(css, roundtripEncoding(options.outputEncoding, unicode)));
        report(options.input,
               summaryText(result.records.size(), ruleCount(css), countLeftOut(leftOut)));
        return exitSuccess;
    } catch (const ToolError& error) {
        report(options.input, error.what());
    } catch (const std::bad_alloc&) {
        report(options.input, outOfMemoryText);
    }
    return exitFailure;
}

}  // namespace telvo::tool
