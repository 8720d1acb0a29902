// explain: where every field, mask bit and extension block of each record came from.
#include <algorithm>
#include <numeric>

#include "commands.h"
#include "errors.h"
#include "explanation.h"
#include "file_io.h"
#include "json_schema.h"
#include "observed_import.h"
#include "table_printer.h"
#include "text_codec.h"

namespace telvo::tool {
namespace {

inline constexpr std::string_view explainSchemaName = "telvo-css/explain";
inline constexpr int explainSchemaVersion = 1;

// "size = 18pt; colour = #0000ff; charMask +size +colour; margin-top block = 12pt".
std::string changesText(const ExplainedStep& step) {
    std::vector<std::string> parts;
    // The mask being gathered and its bits so far. Neighbouring changes to the same mask share one
    // part, so size and colour set in charMask become "charMask +size +colour".
    std::string maskParts;
    std::string mask;
    auto endMask = [&] {
        if (!mask.empty()) {
            parts.push_back(mask + maskParts);
        }
        mask.clear();
        maskParts.clear();
    };
    for (const FieldChange& change : step.fields) {
        // A field that is no mask bit ends the run, which keeps the parts in the order of the
        // changes.
        if (change.kind != FieldChange::Kind::maskBit) {
            endMask();
            parts.push_back(change.name + " = " + change.value);
            continue;
        }
        // For a mask bit, value holds the name of the mask and change.name the bit. On the first
        // bit mask is still empty, so endMask adds nothing.
        if (change.value != mask) {
            endMask();
            mask = change.value;
        }
        maskParts += (change.set ? " +" : " -") + change.name;
    }
    // Closes a run that lasts to the end of the fields; without this call its bits would be lost.
    endMask();
    for (const BlockChange& block : step.blocks) {
        // The text marks only a payload change. A change to the head reads like one to the whole
        // block, and stepJson tells the two apart.
        const bool payload = block.part == BlockChange::Part::payload;
        parts.push_back(block.name + (payload ? " block payload = " : " block = ") + block.value);
    }
    std::string out;
    for (const std::string& part : parts) {
        out += (out.empty() ? "" : "; ") + part;
    }
    return out.empty() ? "(no change)" : out;
}

std::string declarationText(const diagnostics::DeclarationSource& d) {
    std::string text = reportText(d.stored) + " at " + positionText(d.at) + " in " +
                       reportText(d.selector) + " at " + positionText(d.ruleAt);
    // The written name is given only when it differs in kind from the stored one, that is, when a
    // shorthand was expanded.
    if (d.fromShorthand) {
        text += ", from shorthand " + reportText(d.written);
    }
    return text;
}

std::string recordText(const ExplainedRecord& record) {
    // People count records from 1, so the text adds 1 to the index; the JSON carries the index
    // unchanged.
    std::string out = printableText(record.name) + " (record " + std::to_string(record.index + 1) +
                      ", selector at " + positionText(record.at) + ")\n";
    for (const ExplainedStep& step : record.steps) {
        out += "  " + printableText(changesText(step)) + "\n";
        // A step without sources comes from no declaration of the sheet, and so is put down to the
        // mapping.
        if (step.step->sources.empty()) {
            out += "    the mapping's default\n";
        }
        for (const diagnostics::StepSource& source : step.step->sources) {
            out += "    " + printableText(declarationText(source.declaration)) + "\n";
            // The indentation shows the nesting: two spaces for a change, four for a declaration
            // behind it, six for a declaration that one replaced.
            for (const diagnostics::DeclarationSource& replaced : source.replaced) {
                out += "      replaced " + printableText(declarationText(replaced)) + "\n";
            }
        }
    }
    out += record.steps.empty()
               ? "  no step changed the record: every field keeps its initial value\n"
               : "  every other field and mask bit keeps the record's initial value\n";
    return out;
}

std::string explainText(const std::vector<const ExplainedRecord*>& records,
                        const std::string& source) {
    std::string out = source + ": " + std::to_string(records.size()) +
                      (records.size() == 1 ? " record\n" : " records\n");
    for (const ExplainedRecord* record : records) {
        out += '\n';
        out += recordText(*record);
    }
    return out;
}

// Takes the object by value and returns it with the position added, so that line and column lie
// beside the members the caller gave.
Json positionJson(Json j, diagnostics::Position at) {
    j["line"] = at.line;
    j["column"] = at.column;
    return j;
}

Json declarationJson(const diagnostics::DeclarationSource& d) {
    Json j =
        positionJson({{"stored", reportText(d.stored)}, {"written", reportText(d.written)}}, d.at);
    j["fromShorthand"] = d.fromShorthand;
    j["rule"] = positionJson({{"selector", reportText(d.selector)}}, d.ruleAt);
    return j;
}

Json stepJson(const ExplainedStep& step) {
    Json changes = Json::array();
    for (const FieldChange& change : step.fields) {
        // The two shapes can be told apart by their members: a mask bit has "mask", "bit" and
        // "set", another field has "field" and "value".
        if (change.kind == FieldChange::Kind::maskBit) {
            changes.push_back({{"mask", change.value}, {"bit", change.key}, {"set", change.set}});
        } else {
            changes.push_back({{"field", change.key}, {"value", change.value}});
        }
    }
    for (const BlockChange& block : step.blocks) {
        Json j{{"block", block.name}, {"index", block.index}, {"value", block.value}};
        // "part" is present only when the change concerns the head or the payload alone; its
        // absence means the whole block.
        if (block.part != BlockChange::Part::whole) {
            j["part"] = block.part == BlockChange::Part::head ? "head" : "payload";
        }
        changes.push_back(std::move(j));
    }
    Json sources = Json::array();
    for (const diagnostics::StepSource& source : step.step->sources) {
        Json j = declarationJson(source.declaration);
        // Set even when nothing was replaced, so that a reader finds an empty array and not a
        // missing member.
        j["replaced"] = Json::array();
        for (const diagnostics::DeclarationSource& replaced : source.replaced) {
            j["replaced"].push_back(declarationJson(replaced));
        }
        sources.push_back(std::move(j));
    }
    return {{"changes", std::move(changes)}, {"sources", std::move(sources)}};
}

Json explainDocument(const std::vector<const ExplainedRecord*>& records, int code,
                     const std::string& source) {
    Json j;
    j["schema"] = explainSchemaName;
    j["version"] = explainSchemaVersion;
    j["source"] = source;
    // The import's code is part of the document because runExplain writes the document for a
    // failed import too.
    j["code"] = code;
    j["records"] = Json::array();
    for (const ExplainedRecord* record : records) {
        Json r = positionJson({{"name", record->name}, {"index", record->index}}, record->at);
        r["steps"] = Json::array();
        for (const ExplainedStep& step : record->steps) {
            r["steps"].push_back(stepJson(step));
        }
        j["records"].push_back(std::move(r));
    }
    return j;
}

// Levenshtein distance between two names in their matching form.
std::size_t editDistance(std::u16string_view a, std::u16string_view b) {
    // One row of the distance table is enough, as each row needs only the one above it. row[k] is
    // the distance from the part of a read so far to the first k characters of b.
    std::vector<std::size_t> row(b.size() + 1);
    // From an empty a, reaching k characters of b takes k insertions, so the row starts as 0, 1, 2
    // and so on.
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t k = 1; k <= b.size(); ++k) {
            // The old value is saved before it is overwritten, since the next column needs it as
            // its diagonal.
            const std::size_t above = row[k];
            // The cheapest of a deletion, an insertion and a substitution, the last free when the
            // characters match. For "h1" and "h2" the row goes from 0 1 2 to 1 0 1 and then to 2 1
            // 1, so the distance is 1.
            row[k] =
                std::min({row[k] + 1, row[k - 1] + 1, diagonal + (a[i - 1] == b[k - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The records whose names hold the one asked for, closest first, then those a few edits away;
// case, accents and ligatures do not count.
std::vector<const ExplainedRecord*> closestRecords(const std::vector<ExplainedRecord>& records,
                                                   const std::string& wanted) {
    constexpr std::size_t shown = 5;
    const std::u16string want = matchingForm(wanted);
    // A third of the length may differ, but at least two edits are allowed, so that short names
    // still get suggestions: 2 for a name of 2 characters, 4 for one of 12.
    const std::size_t nearEnough = std::max<std::size_t>(2, want.size() / 3);
    std::vector<std::pair<std::size_t, const ExplainedRecord*>> scored;
    for (const ExplainedRecord& record : records) {
        const std::u16string name = matchingForm(record.name);
        if (name.find(want) != std::u16string::npos) {
            // A name that holds the wanted one scores its surplus characters: "footnote" for
            // "note" scores 8 - 4 = 4.
            scored.emplace_back(name.size() - want.size(), &record);
        } else if (const std::size_t d = editDistance(name, want); d <= nearEnough) {
            // The wanted length is added so that near misses tend to rank behind names that hold
            // the text: "nots" for "note" scores 4 + 1 = 5, after "footnote" with 4.
            scored.emplace_back(want.size() + d, &record);
        }
    }
    // The sort is stable, so records with equal scores stay in the order of the sheet's records.
    std::ranges::stable_sort(scored, {}, [](const auto& s) { return s.first; });
    std::vector<const ExplainedRecord*> closest;
    for (std::size_t i = 0; i < scored.size() && i < shown; ++i) {
        // The pointers lead into the caller's vector, which must outlive the result.
        closest.push_back(scored[i].second);
    }
    return closest;
}

std::string noSuchRecordText(const std::vector<ExplainedRecord>& records,
                             const std::string& wanted) {
    std::string text = "no record is named \"" + wanted + "\"";
    const std::vector<const ExplainedRecord*> closest = closestRecords(records, wanted);
    bool afterBlock = false;
    for (const ExplainedRecord* record : closest) {
        // Each record appears at most once in the list, so comparing pointers finds the first one,
        // which opens the clause. With no close name the loop does not run and the message ends
        // after the wanted name.
        text += (record == closest.front() ? "; the closest: \"" : ", \"") +
                printableText(record->name) + "\" (record " + std::to_string(record->index + 1) +
                ", at " + positionText(record->at) + ")";
        afterBlock = afterBlock || record->name.starts_with('}');
    }
    if (afterBlock) {
        text +=
            "\n  A name that starts with \"}\" follows an at-rule with a block, such as @media: "
            "the at-rule ends at the first \"}\", the one of the first rule inside it, so the "
            "\"}\" that ends the at-rule's block becomes part of the next selector (lint reports "
            "at-rule-skipped there)";
    }
    return text;
}

}  // namespace

int runExplain(const ExplainOptions& options) {
    return withObservedImport(
        options.input, options.encoding, [&](const diagnostics::ImportReport& observed) {
            const std::vector<ExplainedRecord> explained = explainRecords(observed);
            // Holds pointers into explained, which must stay alive and unchanged until the output
            // has been written.
            std::vector<const ExplainedRecord*> shown;
            for (const ExplainedRecord& record : explained) {
                // The name must match exactly here; the looser matching form serves only the
                // suggestions. Several records with the same name are all shown.
                if (options.selector.empty() || record.name == options.selector) {
                    shown.push_back(&record);
                }
            }
            // Finding nothing is a failure only when a selector was asked for. A sheet without
            // records still gives a listing with 0 records.
            if (!options.selector.empty() && shown.empty()) {
                report(options.input, noSuchRecordText(explained, options.selector));
                return exitFailure;
            }
            writeOutput(std::string(standardStream),
                        options.json
                            ? jsonText(explainDocument(shown, observed.code, options.input))
                            : explainText(shown, displayName(options.input)));
            // The explanation is written in either case; an import that returned an error code
            // shows in the exit status.
            return observed.code != 0 ? exitFailure : exitSuccess;
        });
}

}  // namespace telvo::tool
