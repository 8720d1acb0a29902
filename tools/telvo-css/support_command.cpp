/*
 * Writes the support profile to standard output, as JSON for programs or as indented text for
 * readers. Both forms walk formatsupport::supportProfile() afresh and keep its order. They differ
 * in content: the JSON carries fields, table fields, blocks and refused keywords, which the text
 * leaves out. runSupport picks the form, builds it completely before writing, and turns a
 * ToolError into a failing exit code.
 */
#include <string>

#include "commands.h"
#include "errors.h"
#include "file_io.h"
#include "json_schema.h"
#include "support_profile.h"

namespace telvo::tool {
namespace {

inline constexpr int supportSchemaVersion = 2;

std::string supportJson() {
    Json properties = Json::array();
    for (const formatsupport::SupportEntry& entry : formatsupport::supportProfile()) {
        Json p;
        p["property"] = entry.property;
        p["sets"] = entry.sets;
        p["fields"] = entry.fields;
        p["tableFields"] = entry.tableFields;
        p["blocks"] = entry.blocks;
        // The key is absent when there are no values, so a reader of the JSON has to test for it;
        // "imports" below follows the same rule.
        if (!entry.values.empty()) {
            p["values"] = entry.values;
        }
        // Made an array from the start because a default Json is null; an entry without words thus
        // gives [] and not null.
        Json keywords = Json::array();
        for (const formatsupport::SupportWord& word : entry.words) {
            Json k;
            k["keyword"] = word.keyword;
            k["accepted"] = word.accepted;
            if (!word.imports.empty()) {
                k["imports"] = word.imports;
            }
            k["written"] = word.written;
            keywords.push_back(k);
        }
        p["keywords"] = keywords;
        p["exportWrites"] = entry.exportWrites;
        p["dropped"] = entry.dropped;
        properties.push_back(p);
    }
    Json j;
    j["schema"] = "telvo-css/support";
    j["version"] = supportSchemaVersion;
    j["properties"] = properties;
    return jsonText(j);
}

// A property a paragraph: its name, then what it sets, takes, writes back and drops, indented.
std::string supportText() {
    std::string text;
    for (const formatsupport::SupportEntry& entry : formatsupport::supportProfile()) {
        // Accepted words "a" (imports "x") and "c", a refused "b" and the values "v" give "a (x),
        // c; v".
        std::string takes;
        for (const formatsupport::SupportWord& word : entry.words) {
            if (word.accepted) {
                takes += std::string(takes.empty() ? "" : ", ") + word.keyword +
                         (word.imports.empty() ? "" : std::string(" (") + word.imports + ")");
            }
        }
        if (!entry.values.empty()) {
            takes += std::string(takes.empty() ? "" : "; ") + entry.values;
        }
        // Each entry ends in a newline and each but the first also starts with one, which puts a
        // blank line between entries.
        text += std::string(text.empty() ? "" : "\n") + entry.property + "\n  sets: " + entry.sets +
                "\n  takes: " + takes + "\n  export writes: " + entry.exportWrites +
                "\n  dropped: " + entry.dropped + "\n";
    }
    return text;
}

}  // namespace

int runSupport(bool json) {
    try {
        writeOutput(std::string(standardStream), json ? supportJson() : supportText());
        return exitSuccess;
    } catch (const ToolError& error) {
        // There is no input file to name here, so the message is reported under "output".
        report("output", error.what());
        return exitFailure;
    }
}

}  // namespace telvo::tool
