/*
 * Joins three views of one sheet into the JSON behind the report page: the rules as written, the
 * records the import made of them, and the rules export gives back for those records. The result
 * block is decoded into records, which are packed into a host block and exported in memory; the
 * exported text is then split into rules and matched back to the records. Findings reach a record
 * through the written rule around their position. Two numberings meet here: a place in the
 * report's record list, and the explained index, which points into the decoded records and what
 * was received for them.
 */
#include "report_data.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "declaration_counts.h"
#include "errors.h"
#include "export_selection.h"
#include "filter_module.h"
#include "observed_import.h"
#include "record_pack.h"
#include "record_table.h"
#include "record_view.h"
#include "text_codec.h"
#include "value_text.h"
#include "vocabulary.h"

namespace telvo::tool {
namespace {

using diagnostics::Position;

// A strict order, as the binary search in ruleAt needs: 3:9 stands before 4:1, and a position is
// not before itself.
bool before(Position a, Position b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
}

// The kind the page shows and filters by, in import's words; a record with a table block, a
// cell for one, is a table's.
std::string kindOf(const StyleRecord& record) {
    const bool cell = std::ranges::any_of(
        record.extensions, [](const Extension& e) { return e.shape == Extension::Shape::table; });
    if (cell) {
        return "table";
    }
    return nameOr(styleKinds(), record.kind, "kind");
}

// Arrays of two rather than an object, so the order stays and a repeated name keeps each of its
// values.
Json pairsJson(const std::vector<std::pair<std::string, std::string>>& pairs) {
    Json out = Json::array();
    for (const auto& [first, second] : pairs) {
        out.push_back(Json::array({first, second}));
    }
    return out;
}

// The rule of `rules` whose text holds `at`; rules stand in sheet order and do not overlap.
const diagnostics::WrittenRule* ruleAt(const std::vector<diagnostics::WrittenRule>& rules,
                                       Position at) {
    // Finds the first rule that begins after the position, so only the one before it can hold it.
    // With rules beginning at 1:1 and 5:1, position 3:2 leads to the first, which holds it unless
    // it ends earlier, say at 2:1.
    const auto after =
        std::ranges::upper_bound(rules, at, before, &diagnostics::WrittenRule::begin);
    if (after == rules.begin()) {
        return nullptr;
    }
    const diagnostics::WrittenRule& rule = *std::prev(after);
    // The end position itself still belongs to the rule.
    return before(rule.end, at) ? nullptr : &rule;
}

struct ExportedRule {
    std::string selector;
    std::vector<std::pair<std::string, std::string>> declarations;
};

// "NAME {", then "\r\n\tproperty: value;" a declaration, then "\r\n}\r\n": the rules of an
// exported text, in order.
std::vector<ExportedRule> exportedRules(std::string_view css) {
    constexpr std::string_view ruleEnd = "\r\n}\r\n";
    constexpr std::string_view selectorEnd = " {";
    constexpr std::string_view declarationStart = "\r\n\t";
    std::vector<ExportedRule> rules;
    while (!css.empty()) {
        // Without a closing mark the rest of the text is taken as the last rule. Both clamps
        // matter: the search may give npos, and removing more than is left is undefined.
        const std::size_t end = std::min(css.find(ruleEnd), css.size());
        std::string_view rule = css.substr(0, end);
        css.remove_prefix(std::min(end + ruleEnd.size(), css.size()));
        ExportedRule exported;
        // A piece without the selector's end mark becomes a selector as a whole.
        exported.selector = rule.substr(0, std::min(rule.find(selectorEnd), rule.size()));
        std::vector<std::pair<std::string, std::string>>& declarations = exported.declarations;
        // A declaration runs from one start mark to the next, or to the end of the rule. In
        // "\r\n\tcolor: red;\r\n\tmargin: 0;" the first pass yields color and red, the second
        // margin and 0.
        for (std::size_t at = rule.find(declarationStart); at != std::string_view::npos;) {
            const std::size_t from = at + declarationStart.size();
            const std::size_t next = rule.find(declarationStart, from);
            std::string_view text = rule.substr(
                from, next == std::string_view::npos ? std::string_view::npos : next - from);
            at = next;
            if (text.ends_with(';')) {
                text.remove_suffix(1);
            }
            // Splits at the first colon and space, so "a: b: c" gives a and "b: c". Text without
            // that mark is skipped.
            const std::size_t colon = text.find(": ");
            if (colon != std::string_view::npos) {
                declarations.emplace_back(text.substr(0, colon), text.substr(colon + 2));
            }
        }
        rules.push_back(std::move(exported));
    }
    return rules;
}

// Both lists run parallel to the records handed to receivedRules. A rule without a value means
// none was matched to the record, which differs from a rule with no declarations; an empty reason
// means the selection did not leave the record out.
struct Received {
    std::vector<std::optional<std::vector<std::pair<std::string, std::string>>>> rules;
    std::vector<std::string> leftOut;
    std::string error;
};

// The selector export writes for the record: its name in the code page up to its first 0 byte,
// spaces made underscores.
std::string selectorOf(const StyleRecord& record) {
    // A name that does not convert from UTF-8 is treated as empty.
    std::string name = utf16ToCodePage(utf8ToUtf16(record.name).value_or(u""));
    name.resize(std::min(name.find('\0'), name.size()));
    std::ranges::replace(name, ' ', '_');
    // Back to UTF-8, because receivedRules decodes the exported text the same way before the two
    // are compared.
    return utf16ToUtf8(windows1252ToUtf16(name));
}

Received receivedRules(const std::vector<StyleRecord>& records) {
    Received received;
    // Sized to all records up front, since the selection's indices refer to this full list and not
    // to the shorter one exported.
    received.rules.resize(records.size());
    received.leftOut.resize(records.size());
    const ExportSelection selection = exportableRecords(records);
    for (const LeftOutRecord& out : selection.leftOut) {
        received.leftOut[out.index] = out.reason;
    }
    if (selection.records.empty()) {
        return received;
    }
    try {
        const std::string css = exportToMemory(packHostBlock(selection.records));
        std::vector<ExportedRule> rules = exportedRules(utf16ToUtf8(windows1252ToUtf16(css)));
        // A style that gives no declaration gives no rule, so each rule is matched to the next
        // record whose selector it bears.
        auto rule = rules.begin();
        // The rule waits while the records advance. With records A, B and C and rules A and C, B
        // is passed over and C takes the second rule. This relies on the rules standing in record
        // order.
        for (std::size_t k = 0; k < selection.records.size() && rule != rules.end(); ++k) {
            if (rule->selector == selectorOf(selection.records[k])) {
                // Translates the place in the selection back to the record's place in the full
                // list.
                received.rules[selection.indices[k]] = std::move(rule->declarations);
                ++rule;
            }
        }
    } catch (const ToolError& error) {
        // The failure is kept as text, so the page can still show the sheet and its records
        // without the received rules.
        received.error = error.what();
    }
    return received;
}

// The sheet's text as the page shows it, in UTF-8, up to the terminator the filter stops at:
// UTF-16 text decoded, 8-bit text read as Windows-1252.
std::string sourceText(const ImportText& text) {
    const std::vector<std::byte>& bytes = text.bytes;
    const auto byte = [&](std::size_t i) { return std::to_integer<char16_t>(bytes[i]); };
    if (isUtf16(bytes)) {
        // The first byte of the byte-order mark tells the order: FF means little-endian, where 41
        // 00 is the unit 0041; otherwise the high byte comes first.
        const bool little = byte(0) == 0xFF;
        std::u16string units;
        // Starts after the two bytes of the mark; an odd last byte is left out.
        for (std::size_t at = 2; at + 1 < bytes.size(); at += 2) {
            const char16_t unit = little ? static_cast<char16_t>(byte(at) | byte(at + 1) << 8)
                                         : static_cast<char16_t>(byte(at) << 8 | byte(at + 1));
            if (unit == 0) {
                break;
            }
            units.push_back(unit);
        }
        return utf16ToUtf8(units);
    }
    // Without a 0 byte the search gives the end, and the whole text is shown.
    const auto end = std::ranges::find(bytes, std::byte{0});
    return utf16ToUtf8(
        windows1252ToUtf16(std::string(reinterpret_cast<const char*>(bytes.data()),
                                       static_cast<std::size_t>(end - bytes.begin()))));
}

}  // namespace

Json reportData(const std::string& source, const ImportText& text,
                const diagnostics::ImportReport& report) {
    std::optional<DecodedResult> result;
    // An import without a result block leaves no decoded records; the page then falls back on what
    // the report itself tells.
    if (!report.resultBlock.empty()) {
        result = decodeResultBlock(report.resultBlock);
    }
    // A named empty list, so that the reference below can bind to either list without a copy and
    // stays valid throughout.
    const std::vector<StyleRecord> noRecords;
    const std::vector<StyleRecord>& records = result ? result->records : noRecords;
    const Received received = receivedRules(records);

    // The rules that name each record, by the name as the parse read it.
    std::unordered_map<std::string, std::vector<const diagnostics::WrittenRule*>> rulesByName;
    for (const diagnostics::WrittenRule& rule : report.rules) {
        for (const std::string& selector : rule.selectors) {
            auto& named = rulesByName[selector];
            // Comparing with the last entry is enough, as the selectors of one rule are walked
            // together: "h1, h1" lists its rule once.
            if (named.empty() || named.back() != &rule) {
                named.push_back(&rule);
            }
        }
    }
    std::unordered_map<std::string, std::size_t> recordByName;
    for (std::size_t k = 0; k < report.records.size(); ++k) {
        // emplace keeps the first record when a name occurs twice, so findings go to that one.
        recordByName.emplace(report.records[k].name, k);
    }

    Json findings = Json::array();
    std::vector<Json> recordFindings(report.records.size(), Json::array());
    std::unordered_map<std::string, std::size_t> byCode;
    for (std::size_t f = 0; f < report.findings.size(); ++f) {
        const diagnostics::Finding& finding = report.findings[f];
        const std::string code(diagnostics::codeOf(finding.reason));
        ++byCode[code];
        Json owners = Json::array();
        // A finding outside every rule stays in the overall list with no owners.
        if (const diagnostics::WrittenRule* rule = ruleAt(report.rules, finding.at)) {
            for (const std::string& selector : rule->selectors) {
                if (const auto found = recordByName.find(selector); found != recordByName.end()) {
                    Json& list = recordFindings[found->second];
                    // Findings are added in rising order, so a look at the last entry keeps a
                    // selector written twice from listing the same finding twice.
                    if (list.empty() || list.back() != f) {
                        list.push_back(f);
                        owners.push_back(found->second);
                    }
                }
            }
        }
        // Each finding keeps its place in the report, which is the number the records' lists refer
        // to; the owners point the other way, into the record list.
        findings.push_back(Json::array({code, finding.at.line, finding.at.column,
                                        reportText(finding.detail), std::move(owners)}));
    }

    Json recordList = Json::array();
    for (std::size_t k = 0; k < report.records.size(); ++k) {
        const diagnostics::RecordExplanation& explained = report.records[k];
        Json r;
        // Null when the index lies outside the decoded records, as when there was no result block;
        // name, kind and fields then take their fallbacks.
        const StyleRecord* record =
            explained.index < records.size() ? &records[explained.index] : nullptr;
        r["name"] = record != nullptr ? record->name : reportText(explained.name);
        r["kind"] = record != nullptr ? kindOf(*record) : "paragraph";
        r["line"] = explained.at.line;
        r["column"] = explained.at.column;
        Json written = Json::array();
        // Looks up the name as parsed, not the decoded one, because the rules are keyed by it. A
        // rule for "h1, h2" shows its declarations under both records.
        if (const auto found = rulesByName.find(explained.name); found != rulesByName.end()) {
            for (const diagnostics::WrittenRule* rule : found->second) {
                for (const diagnostics::WrittenDeclaration& d : rule->declarations) {
                    written.push_back(Json::array(
                        {reportText(d.name), reportText(d.value), d.at.line, d.at.column}));
                }
            }
        }
        r["written"] = std::move(written);
        // The null check comes first: it also proves the index is within the received lists.
        if (record != nullptr && received.rules[explained.index]) {
            r["received"] = pairsJson(*received.rules[explained.index]);
        } else {
            // Null, unlike an empty array, says that no rule came back, and leftOut then gives the
            // reason.
            r["received"] = nullptr;
            r["leftOut"] = record != nullptr && !received.leftOut[explained.index].empty()
                               ? received.leftOut[explained.index]
                               : "export wrote no rule for it";
        }
        r["fields"] = record != nullptr ? pairsJson(recordRows(*record)) : Json::array();
        r["findings"] = std::move(recordFindings[k]);
        recordList.push_back(std::move(r));
    }

    const DeclarationCounts counts = countDeclarations(report);
    Json sheet;
    sheet["name"] = source;
    sheet["size"] = text.readSize;
    sheet["code"] = report.code;
    if (report.code != 0) {
        sheet["error"] =
            importErrorText(static_cast<std::uint16_t>(report.code), Importer::diagnostics);
    }
    if (!received.error.empty()) {
        sheet["exportError"] = received.error;
    }
    sheet["rules"] = report.ruleCount;
    sheet["records"] = report.records.size();
    sheet["declarations"] = {{"read", counts.read},
                             {"kept", counts.kept()},
                             {"dropped", counts.read - counts.stored},
                             {"ignored", counts.ignored}};
    Json chart = Json::array();
    // Walks the fixed list of codes rather than the unordered map, so the chart's order does not
    // vary; codes without findings are left out.
    for (const std::string_view code : diagnostics::reasonCodes) {
        if (const auto found = byCode.find(std::string(code)); found != byCode.end()) {
            chart.push_back(Json::array({code, found->second}));
        }
    }
    sheet["findingsByCode"] = std::move(chart);

    Json data;
    data["sheet"] = std::move(sheet);
    data["findings"] = std::move(findings);
    data["records"] = std::move(recordList);
    data["source"] = sourceText(text);
    return data;
}

}  // namespace telvo::tool
