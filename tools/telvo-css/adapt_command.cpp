// adapt: a style sheet rewritten into one that means the same for a medium and that the filter
// reads as much of as it can; what changed and what could not be kept, on standard error or as
// JSON.
#include <charconv>

#include "adapt_sheet.h"
#include "commands.h"
#include "errors.h"
#include "file_io.h"
#include "import_text.h"
#include "json_schema.h"

namespace telvo::tool {
namespace {

// The schema names and the version form a contract with whoever reads the files: readMap refuses a
// map whose schema is not mapSchemaName, and runAdapt writes the other two into its JSON document.
inline constexpr std::string_view adaptSchemaName = "telvo-css/adapt";
inline constexpr int adaptSchemaVersion = 1;
inline constexpr std::string_view mapSchemaName = "telvo-css/adapt-map";

std::string textOf(const std::vector<std::byte>& bytes) {
    // The length goes in with the pointer, so a zero byte in the input does not cut the text
    // short. The style map and the sheet both pass through here, so either may start with the
    // mark.
    std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // A UTF-8 byte-order mark is no part of the sheet.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
    }
    return text;
}

// The comparison is exact, so "Block" is refused like any unknown word. The text in where names
// the map entry, so that the message points at it.
adapt::StyleKind kindOf(const std::string& display, const std::string& where) {
    if (display == "block") {
        return adapt::StyleKind::paragraph;
    }
    if (display == "inline") {
        return adapt::StyleKind::character;
    }
    throw ToolError(where +
                    ": the kind is \"block\" (a paragraph style) or \"inline\" (a "
                    "character style), not \"" +
                    display + "\"");
}

// A name the filter reads as one selector, the whole name.
void checkHostName(const std::string& name, const std::string& where) {
    // The test for an empty name has to come first, because front() and back() are undefined on an
    // empty string.
    if (name.empty() || name.front() == ' ' || name.back() == ' ') {
        throw ToolError(where + ": the name is empty or starts or ends with a space");
    }
    for (const char c : name) {
        // Without the cast, a platform with signed char would see UTF-8 bytes from 0x80 up as
        // negative numbers, below 0x20, and refuse a name such as "Überschrift" as if it held
        // control characters.
        if (static_cast<unsigned char>(c) < 0x20 ||
            std::string_view("{},;@").find(c) != std::string_view::npos) {
            throw ToolError(where + ": the name \"" + name +
                            "\" holds a character the filter does not keep in a style name "
                            "({ } , ; @ or a control character)");
        }
    }
    // One space between words passes, as in "Heading 1"; two in a row do not. A lone "/" or "*"
    // passes too, since only the pair opens a comment.
    if (name.find("/*") != std::string::npos || name.find("  ") != std::string::npos) {
        throw ToolError(where + ": the name \"" + name +
                        "\" holds \"/*\" or two spaces, which the filter does not keep");
    }
}

std::map<std::string, adapt::MappedStyle> readMap(const std::string& path) {
    const std::vector<std::byte> bytes = readInput(path);
    Json document;
    try {
        document = Json::parse(textOf(bytes));
    } catch (const Json::parse_error& error) {
        throw ToolError(std::string("not JSON: ") + error.what());
    }
    // The order of the tests matters: value() raises on anything but an object, and the non-const
    // operator[] would insert a null "styles" if contains() had not been asked first.
    if (!document.is_object() || document.value("schema", "") != mapSchemaName ||
        document.value("version", 0) != 1 || !document.contains("styles") ||
        !document["styles"].is_object()) {
        throw ToolError(
            "not a style map: an object with \"schema\": \"telvo-css/adapt-map\", "
            "\"version\": 1 and \"styles\" (docs/telvo-css.md)");
    }
    std::map<std::string, adapt::MappedStyle> map;
    for (const auto& [selector, entry] : document["styles"].items()) {
        // For the selector h1 this gives styles["h1"], the prefix of each message about that
        // entry.
        const std::string where = "styles[\"" + selector + "\"]";
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            throw ToolError(where + ": an object with the host style's \"name\"");
        }
        adapt::MappedStyle style;
        style.name = entry["name"].get<std::string>();
        checkHostName(style.name, where);
        if (entry.contains("display")) {
            if (!entry["display"].is_string()) {
                throw ToolError(where + ": \"display\" is a text");
            }
            // An entry without "display" keeps the kind that MappedStyle starts with.
            style.kind = kindOf(entry["display"].get<std::string>(), where);
        }
        map[selector] = std::move(style);
    }
    return map;
}

// "16px", "12pt": the root font size in points.
double rootPoints(const std::string& text) {
    double number = 0;
    const char* end = text.data() + text.size();
    // from_chars ignores the locale and skips no leading space. It stops at the first character
    // that is no part of the number, so "16px" gives 16 and leaves "px" as the unit, while "16 px"
    // leaves " px", which is refused below.
    const auto [rest, error] = std::from_chars(text.data(), end, number);
    const std::string unit(rest, end);
    // The error covers text that starts with no number and a number out of range. Zero and
    // negative lengths parse, so they need the second test.
    if (error != std::errc{} || number <= 0) {
        throw ToolError("--root-font-size: \"" + text + "\" is no positive length");
    }
    if (unit == "px") {
        // CSS sets 96 px and 72 pt to the inch, so one px is 0.75 pt: "16px" becomes 12 points.
        return number * 0.75;
    }
    if (unit == "pt") {
        return number;
    }
    throw ToolError("--root-font-size: \"" + text + "\" is no length in px or pt");
}

Json entriesJson(const std::vector<adapt::Entry>& entries) {
    // Starting from an array and not from a default Json makes an empty list come out as []
    // instead of null.
    Json out = Json::array();
    for (const adapt::Entry& entry : entries) {
        out.push_back({{"code", entry.code},
                       {"line", entry.line},
                       {"column", entry.column},
                       {"detail", entry.detail}});
    }
    return out;
}

// Counts by code, in the order of the codes' table.
std::vector<std::pair<std::string_view, std::size_t>> byCode(const adapt::AdaptResult& result) {
    std::vector<std::pair<std::string_view, std::size_t>> out;
    for (const adapt::EntryCode& code : adapt::entryCodes) {
        // The table entry itself says which of the two lists its code belongs to, so only that
        // list is searched.
        const auto& list = code.finding ? result.findings : result.changes;
        const auto count =
            static_cast<std::size_t>(std::ranges::count(list, code.code, &adapt::Entry::code));
        // Codes that did not occur are left out, so neither the summary nor the JSON shows a zero
        // count.
        if (count != 0) {
            out.emplace_back(code.code, count);
        }
    }
    return out;
}

// One line of totals, such as "a.css: 1 style written, 3 changes, 0 findings", then an indented
// line for each code that occurred.
std::string summaryText(const std::string& name, const adapt::AdaptResult& result) {
    std::string out = name + ": " + std::to_string(result.styles) +
                      (result.styles == 1 ? " style written" : " styles written") + ", " +
                      std::to_string(result.changes.size()) + " changes, " +
                      std::to_string(result.findings.size()) + " findings\n";
    for (const auto& [code, count] : byCode(result)) {
        out += "  " + std::string(code) + " " + std::to_string(count) + "\n";
    }
    return out;
}

}  // namespace

// The sheet comes from the input argument; options.input, options.output and options.json are not
// looked at here. The options are checked before the sheet is read, so a wrong length or a bad map
// is reported first.
adapt::AdaptResult adaptFile(const std::string& input, const AdaptOptions& options) {
    adapt::AdaptOptions settings;
    settings.medium = options.medium;
    if (!options.rootFontSize.empty()) {
        settings.rootPoints = rootPoints(options.rootFontSize);
    }
    if (!options.map.empty()) {
        try {
            settings.map = readMap(options.map);
        } catch (const ToolError& error) {
            // The callers put the sheet's name before the message, so the map's own name has to be
            // added here for the user to see which file is wrong.
            throw ToolError(displayName(options.map) + ": " + error.what());
        }
    }
    const std::vector<std::byte> bytes = readInput(input);
    // This must be asked of the raw bytes: textOf removes only the UTF-8 mark and would pass
    // UTF-16 on as single bytes.
    if (isUtf16(bytes)) {
        throw ToolError("the sheet is UTF-16; adapt reads UTF-8 or 8-bit text");
    }
    return adapt::adaptSheet(textOf(bytes), settings);
}

int runAdapt(const AdaptOptions& options) {
    try {
        // The whole result is made before anything is written, so an input that fails here leaves
        // an existing output file as it was.
        const adapt::AdaptResult result = adaptFile(options.input, options);
        const std::string output =
            options.output.empty() ? std::string(standardStream) : options.output;
        if (options.json) {
            Json input;
            input["source"] = options.input;
            input["output"] = options.output.empty() ? Json(nullptr) : Json(options.output);
            input["styles"] = result.styles;
            input["changes"] = entriesJson(result.changes);
            input["findings"] = entriesJson(result.findings);
            Json counts = Json::object();
            for (const auto& [code, count] : byCode(result)) {
                counts[std::string(code)] = count;
            }
            input["byCode"] = std::move(counts);
            // Standard output can carry the sheet or the JSON document, not both. Without an
            // output file the sheet therefore travels inside the document as "css"; with one,
            // "output" names the file.
            if (options.output.empty()) {
                input["css"] = result.css;
            } else {
                // The file is written before the document, so a failed write ends in an error
                // message and not in a document that lists the file as written.
                writeOutput(output, result.css);
            }
            Json inputs = Json::array();
            inputs.push_back(std::move(input));
            writeOutput(
                std::string(standardStream),
                jsonText(toolDocument(adaptSchemaName, adaptSchemaVersion, std::move(inputs))));
        } else {
            writeOutput(output, result.css);
        }
        // The summary goes to standard error to keep standard output usable in a pipe, and it
        // appears only once the writing has succeeded.
        std::fputs(summaryText(displayName(options.input), result).c_str(), stderr);
        return exitSuccess;
    } catch (const ToolError& error) {
        report(options.input, error.what());
        return exitFailure;
    } catch (const std::bad_alloc&) {
        // std::bad_alloc is not a ToolError, so it needs its own handler to end in the same exit
        // status.
        report(options.input, "out of memory");
        return exitFailure;
    }
}

}  // namespace telvo::tool
