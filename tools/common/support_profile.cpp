/*
 * Turns the tables of the exchange format (vocabularies, property targets and the format
 * description) into a list of support entries, and that list into a Markdown page. supportProfile
 * makes one entry per row: targetEntry for a property with a target, vocabularyEntry for a
 * vocabulary without one. targetEntry starts from the vocabulary's entry if the property has a
 * vocabulary, then puts the target's own facts over it. supportMarkdown only formats the result,
 * so a change to the tables reaches the page without a change here.
 */
#include "support_profile.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "hostformat/format_description.h"
#include "hostformat/property_targets.h"
#include "hostformat/vocabularies.h"

namespace telvo::formatsupport {
namespace {

namespace hf = hostformat;
namespace format = hf::format;
namespace vocab = hf::vocab;
namespace targets = hf::targets;

// The id must be one that extensionKind finds, as the kind is used without a test.
std::string blockName(std::uint32_t id) {
    const format::ExtensionKind* kind = format::extensionKind(id);
    return std::string("block ") + std::string(kind->name) + " (id " + std::to_string(id) + ")";
}

// Small values are decimal, others hex with at least four digits: 183 stays "183" and 256 becomes
// "0x0100".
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
    // An empty text means the keyword is not accepted at all; one that is accepted but sets
    // nothing gets "no block" or "nothing" instead.
    if (!word.accepted()) {
        return "";
    }
    const bool block = vocabulary.target == vocab::Target::keywordBlock;
    if (!word.imported()) {
        return block ? "no block" : "nothing";
    }
    std::string text = (block ? "code " : "value ") + number(word.code);
    // Compared by address: for this one vocabulary the detail is the code of a style kind and is
    // shown by name. For the others it is a number, left out when it is 0 or repeats the code. A
    // keyword block's code 2 with detail 256 reads "code 2, paraFlags 0x0100".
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
            entry.blocks.push_back(vocabulary.block);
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
        // Rejected keywords are listed too, with their accepted flag unset; a reader of the entry
        // has to look at the flag, as supportMarkdown does.
        entry.words.push_back({std::string(word.keyword), word.accepted(),
                               vocabulary.target == vocab::Target::validation
                                   ? std::string()
                                   : importOf(vocabulary, word),
                               word.written()});
        if (word.written()) {
            written += std::string(written.empty() ? "" : ", ") + std::string(word.keyword);
        }
        // Accepted keywords that neither import nor export uses. Those of a validation vocabulary
        // are left out because its dropped text already covers every value.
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

// The vocabulary of a property: its own, or for a side's border style, border-style's.
const vocab::Vocabulary* vocabularyOf(std::string_view property) {
    // "border-top-style" finds border-style's vocabulary this way. The test also holds for
    // "border-style" itself, which does no harm as both ways lead to the same vocabulary.
    const bool sideStyle = property.starts_with("border-") && property.ends_with("-style");
    for (const vocab::Vocabulary* vocabulary : vocab::all) {
        if (vocabulary->name == property || (sideStyle && vocabulary->name == "border-style")) {
            return vocabulary;
        }
    }
    // A property that takes no keywords has no vocabulary; callers must expect null.
    return nullptr;
}

// A vocabulary also counts as covered if a target merely shares it: a target for border-top-style
// covers border-style. Without the null test, two properties that both lack a vocabulary would
// count as the same.
bool hasTarget(std::string_view property) {
    return std::ranges::any_of(targets::propertyTargets, [&](const targets::PropertyTarget& t) {
        const vocab::Vocabulary* vocabulary = vocabularyOf(property);
        return t.property == property ||
               (vocabulary != nullptr && vocabularyOf(t.property) == vocabulary);
    });
}

// An empty item adds neither text nor separator, so callers pass "" for an absent part instead of
// testing first.
void addTo(std::string& list, std::string_view separator, const std::string& item) {
    if (!item.empty()) {
        list += (list.empty() ? std::string() : std::string(separator)) + item;
    }
}

SupportEntry targetEntry(const targets::PropertyTarget& target) {
    const vocab::Vocabulary* vocabulary = vocabularyOf(target.property);
    // Keeps the vocabulary's words, but its name, blocks and sets are replaced below by those of
    // the target.
    SupportEntry entry = vocabulary != nullptr ? vocabularyEntry(*vocabulary) : SupportEntry{};
    entry.property = std::string(target.property);
    std::string fields;
    entry.blocks.clear();
    // Null marks an unused place in the target's list, as does id 0 among the blocks.
    for (const char* field : target.fields) {
        if (field != nullptr) {
            entry.fields.emplace_back(field);
        }
        addTo(fields, ", ", field == nullptr ? "" : field);
    }
    std::string payload;
    for (const char* field : target.tableFields) {
        if (field != nullptr) {
            entry.tableFields.emplace_back(field);
        }
        addTo(payload, ", ", field == nullptr ? "" : field);
    }
    std::string sets;
    addTo(sets, "; ", fields.empty() ? "" : "field " + fields);
    addTo(sets, "; ", payload.empty() ? "" : "table payload " + payload);
    for (const std::uint32_t id : target.blocks) {
        if (id != 0) {
            entry.blocks.push_back(id);
        }
        addTo(sets, "; ", id == 0 ? "" : blockName(id));
    }
    entry.sets = sets.empty() ? "nothing" : sets;
    entry.values = std::string(target.takes);
    // The target's own text wins, then the one vocabularyEntry made, and "nothing" stands where
    // there is neither. The dropped text below follows the same order.
    if (!target.exportWrites.empty()) {
        entry.exportWrites = std::string(target.exportWrites);
    } else if (vocabulary == nullptr) {
        entry.exportWrites = "nothing";
    }
    if (!target.dropped.empty()) {
        // This replaces the vocabulary's dropped text whole, its list of ignored keywords
        // included; only the part on rejected values is put back.
        entry.dropped = (vocabulary != nullptr ? "any other value: value-rejected; " : "") +
                        std::string(target.dropped);
    } else if (vocabulary == nullptr) {
        entry.dropped = "nothing";
    }
    return entry;
}

}  // namespace

// Three passes give the order of the rows: keyword blocks without a target, the targets in table
// order, then the remaining vocabularies. hasTarget in the first and last pass keeps a vocabulary
// that a target has already shown from getting a second row.
std::vector<SupportEntry> supportProfile() {
    std::vector<SupportEntry> entries;
    for (const vocab::Vocabulary* vocabulary : vocab::all) {
        if (vocabulary->target == vocab::Target::keywordBlock && !hasTarget(vocabulary->name)) {
            entries.push_back(vocabularyEntry(*vocabulary));
        }
    }
    for (const targets::PropertyTarget& target : targets::propertyTargets) {
        entries.push_back(targetEntry(target));
    }
    for (const vocab::Vocabulary* vocabulary : vocab::all) {
        if (vocabulary->target != vocab::Target::keywordBlock && !hasTarget(vocabulary->name)) {
            entries.push_back(vocabularyEntry(*vocabulary));
        }
    }
    return entries;
}

// The introduction describes the order of the rows in words, so it has to change along with the
// passes of supportProfile.
std::string supportMarkdown() {
    std::string text =
        "# What the host receives\n\n"
        "The support profile: for each property the host receives, the record field, table\n"
        "payload field or extension block import sets (by the names of\n"
        "[the exchange format](exchange-format.md)), the keywords and values it takes, what\n"
        "export writes back, and what is dropped with the `telvo-css lint` code that says so.\n"
        "The properties of keyword blocks come first, then the others in the order the mapping\n"
        "reads them, then the properties whose keywords validation accepts but the host has no\n"
        "place for. A property not listed reaches no field (`property-not-mapped`).\n"
        "`telvo-css support` prints the same; the build writes this page from the property\n"
        "targets (`src/hostformat/property_targets.h`), the vocabularies\n"
        "(`src/hostformat/vocabularies.h`) and the format description\n"
        "(`src/hostformat/format_description.h`). `telvo-css explain` shows what each\n"
        "declaration of a sheet sets.\n\n"
        "| property | sets | takes | export writes | dropped |\n"
        "|---|---|---|---|---|\n";
    for (const SupportEntry& entry : supportProfile()) {
        std::string takes;
        for (const SupportWord& word : entry.words) {
            if (word.accepted) {
                // Keywords are separated by commas and followed by what they import in brackets,
                // as in `word` (code 6); the free text on values comes last, after a semicolon.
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
        // The cells are written without escaping, so a '|' or a line break in one of the source
        // texts would break the table row.
        text += std::string("| ") + entry.property + " | " + entry.sets + " | " + takes + " | " +
                entry.exportWrites + " | " + entry.dropped + " |\n";
    }
    return text;
}

}  // namespace telvo::formatsupport
