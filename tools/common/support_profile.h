// The support profile: what the host receives of each property the format has a place for, read
// from the vocabularies and the format description. telvo-css support prints it, and the build
// writes it as docs/support.md.
#pragma once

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
    std::string sets;    // the field or the extension block
    std::string values;  // the values and units it takes besides its keywords; empty: none
    std::vector<SupportWord> words;
    std::string exportWrites;  // what export writes back
    std::string dropped;       // what the host does not receive, and the lint code that says so
};

std::vector<SupportEntry> supportProfile();

// The profile as the Markdown of docs/support.md.
std::string supportMarkdown();

}  // namespace telvo::formatsupport
