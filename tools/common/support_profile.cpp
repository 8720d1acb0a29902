#include "support_profile.h"

#include <cstdio>
#include <string_view>

#include "hostformat/format_description.h"
#include "hostformat/vocabularies.h"

namespace telvo::formatsupport {
namespace {

namespace hf = hostformat;
namespace format = hf::format;
namespace vocab = hf::vocab;

std::string blockName(std::uint32_t id) {
    const format::ExtensionKind* kind = format::extensionKind(id);
    return std::string("block ") + std::string(kind->name) + " (id " + std::to_string(id) + ")";
}

std::string number(std::uint32_t value) {
    if (value < 256) {
        return std::to_string(value);
    }
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(value));
    return text;
}

// "code 6, paragraph style" or "value 2, 0xB7": the code or value import writes and its detail.
std::string importOf(const vocab::Vocabulary& vocabulary, const vocab::Word& word) {
    if (!word.accepted()) {
        return "";
    }
    const bool block = vocabulary.target == vocab::Target::keywordBlock;
    if (!word.imported()) {
        return block ? "no block" : "nothing";
    }
    std::string text = (block ? "code " : "value ") + number(word.code);
    if (&vocabulary == &vocab::display) {
        for (const format::Named& kind : format::styleKinds) {
            if (kind.code == word.detail) {
                text += std::string(", style kind ") + std::string(kind.name);
            }
        }
    } else if (word.detail != 0 && word.detail != word.code) {
        text += std::string(", ") + std::string(block ? "paraFlags " : "") + number(word.detail);
    }
    return text;
}

SupportEntry vocabularyEntry(const vocab::Vocabulary& vocabulary) {
    SupportEntry entry;
    entry.property = std::string(vocabulary.name);
    switch (vocabulary.target) {
        case vocab::Target::keywordBlock:
            entry.sets = blockName(vocabulary.block);
            break;
        case vocab::Target::field:
            entry.sets = std::string("field ") + std::string(vocabulary.field);
            break;
        case vocab::Target::validation:
            entry.sets = "nothing";
            break;
    }
    std::string written;
    std::string ignored;
    for (const vocab::Word& word : vocabulary.words) {
        entry.words.push_back({std::string(word.keyword), word.accepted(),
                               vocabulary.target == vocab::Target::validation
                                   ? std::string()
                                   : importOf(vocabulary, word),
                               word.written()});
        if (word.written()) {
            written += std::string(written.empty() ? "" : ", ") + std::string(word.keyword);
        }
        if (word.accepted() && !word.imported() && !word.written() &&
            vocabulary.target != vocab::Target::validation) {
            ignored += std::string(ignored.empty() ? "" : ", ") + std::string(word.keyword);
        }
    }
    entry.exportWrites = written.empty() ? "nothing" : written;
    if (vocabulary.target == vocab::Target::validation) {
        entry.dropped = "every value: property-not-mapped; any other: value-rejected";
    } else {
        entry.dropped = "any other value: value-rejected";
        if (!ignored.empty()) {
            entry.dropped += "; " + ignored + ": value-ignored";
        }
    }
    return entry;
}

}  // namespace

std::vector<SupportEntry> supportProfile() {
    std::vector<SupportEntry> entries;
    for (const vocab::Vocabulary* vocabulary : vocab::all) {
        entries.push_back(vocabularyEntry(*vocabulary));
    }
    for (const format::ExtensionKind& kind : format::extensionKinds) {
        if (kind.shape != format::Shape::value) {
            continue;
        }
        SupportEntry entry;
        entry.property = std::string(kind.name);
        entry.sets = blockName(kind.id);
        entry.values = std::string(kind.note);
        entry.exportWrites = "nothing";
        entry.dropped = "a length the block's units cannot hold: value-ignored";
        entries.push_back(entry);
    }
    return entries;
}

std::string supportMarkdown() {
    std::string text =
        "# What the host receives\n\n"
        "The support profile: for each property with keywords or an extension block, the field\n"
        "or extension block import sets (nothing, where the host has no place for it), the\n"
        "keywords and values it takes, what export writes back, and what is dropped with the\n"
        "`telvo-css lint` code that says so. `telvo-css support` prints the same; the build\n"
        "writes this page from the vocabularies (`src/hostformat/vocabularies.h`) and the format\n"
        "description (`src/hostformat/format_description.h`). What the other properties\n"
        "(font-family, color, the margins, ...) set in the record's fixed part, `telvo-css\n"
        "explain` shows declaration by declaration.\n\n"
        "| property | sets | takes | export writes | dropped |\n"
        "|---|---|---|---|---|\n";
    for (const SupportEntry& entry : supportProfile()) {
        std::string takes;
        for (const SupportWord& word : entry.words) {
            if (word.accepted) {
                takes += std::string(takes.empty() ? "" : ", ") +
                         (std::string("`") + word.keyword + "`");
                if (!word.imports.empty()) {
                    takes += std::string(" (") + word.imports + ")";
                }
            }
        }
        if (!entry.values.empty()) {
            takes += std::string(takes.empty() ? "" : "; ") + entry.values;
        }
        text += std::string("| ") + entry.property + " | " + entry.sets + " | " + takes + " | " +
                entry.exportWrites + " | " + entry.dropped + " |\n";
    }
    return text;
}

}  // namespace telvo::formatsupport
