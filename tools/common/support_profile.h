// The support profile: what the host receives of each property, read from the property targets,
// the vocabularies and the format description. telvo-css support prints it, and the build
// writes it as docs/support.md.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace telvo::formatsupport {

struct SupportWord {
    std::string keyword;
    bool accepted = false;  // validation keeps a declaration of it
    std::string imports;    // what import writes for it; empty: nothing
    bool written = false;   // export writes it back
};

struct SupportEntry {
    std::string property;
    std::string sets;                      // the fields and extension blocks, as one text
    std::vector<std::string> fields;       // the record fields, by their names
    std::vector<std::string> tableFields;  // the table payload's fields, by their names
    std::vector<std::uint32_t> blocks;     // the extension ids
    std::string values;  // the values and units it takes besides its keywords; empty: none
    std::vector<SupportWord> words;
    std::string exportWrites;  // what export writes back
    std::string dropped;       // what the host does not receive, and the lint code that says so
};

std::vector<SupportEntry> supportProfile();

// The profile as the Markdown of docs/support.md.
std::string supportMarkdown();

}  // namespace telvo::formatsupport
