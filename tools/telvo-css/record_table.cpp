#include "record_table.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <set>

#include "hostformat/format_description.h"
#include "model_fields.h"
#include "table_printer.h"
#include "terminal.h"
#include "value_text.h"
#include "vocabulary.h"

namespace telvo::tool {
namespace {

namespace format = hostformat::format;

using Rows = std::vector<std::pair<std::string, std::string>>;

// The list's plain numbers share one row.
constexpr std::string_view listAreaLabel = "list area";
// The record's kind leads its rows in the table.
constexpr std::string_view kindLabel = "kind";

// Keeps rows in the order they are added. `take` moves them out, so it is the last call on an
// object.
class RecordRows {
  public:
    void add(std::string_view attribute, std::string value) {
        rows_.emplace_back(std::string(attribute), std::move(value));
    }
    std::vector<std::pair<std::string, std::string>> take() { return std::move(rows_); }

  private:
    std::vector<std::pair<std::string, std::string>> rows_;
};

// Adds a row for each attribute of `fields` that is given, labelled as the format description
// labels its field.
template <typename Owner, typename... Ts>
void addFields(RecordRows& rows, const Owner& owner,
               const std::tuple<ModelField<Owner, Ts>...>& fields) {
    // The lambda is generic because the members differ in type; each is an optional number,
    // widened to 64 bits for the formatter. A given 0 still gets a row.
    forEachField(fields, [&](const auto& f) {
        if (const auto& value = owner.*f.member) {
            rows.add(f.field.label, valueText(f.field.kind, static_cast<std::int64_t>(*value)));
        }
    });
}

// Fields of kind `count` are gathered into one row, the others get a row each. The shared row
// comes last, wherever its fields stand in `listFields`: counts 3 and 12 become two parts, each
// its key and number, joined into one value.
void addList(RecordRows& rows, const ListAttributes& l) {
    std::vector<std::string> area;
    forEachField(listFields, [&](const auto& f) {
        const auto& value = l.*f.member;
        if (!value) {
            return;
        }
        const auto n = static_cast<std::int64_t>(*value);
        if (f.field.kind == format::ValueKind::count) {
            area.push_back(std::string(keyName(f.field)) + " " + std::to_string(n));
        } else {
            rows.add(f.field.label, valueText(f.field.kind, n));
        }
    });
    if (!area.empty()) {
        rows.add(listAreaLabel, joinedText(area));
    }
}

// The spacing and border fields are added separately so that the flags row can stand between them.
void addParagraph(RecordRows& rows, const ParagraphAttributes& p) {
    if (p.alignment) {
        rows.add(alignField.label, valueText(alignField.kind, *p.alignment));
    }
    addFields(rows, p, paragraphSpacingFields);
    if (p.flags) {
        rows.add(paraFlagsField.label, valueText(paraFlagsField.kind, *p.flags));
    }
    addFields(rows, p, paragraphBorderFields);
    addList(rows, p.list);
}

void addExtension(RecordRows& rows, const Extension& e) {
    // The block's own row leads; the rows of a table payload follow it.
    rows.add(nameOr(extensionIds(), e.id, "block"), extensionValueText(e));
    if (e.shape == Extension::Shape::table) {
        for (auto& [attribute, value] : tablePayloadRows(e.table)) {
            rows.add(attribute, std::move(value));
        }
    }
}

// The rows that every one of two or more records holds the attribute of, and more than half of
// them hold as they are, in the order the first record gives them. A record's first row, its
// kind, is not among them.
Rows usualRows(const std::vector<const Rows*>& records) {
    Rows usual;
    if (records.size() < 2) {
        return usual;
    }
    std::map<std::string, std::size_t, std::less<>> holding;  // records that give the attribute
    std::map<std::pair<std::string, std::string>, std::size_t> same;  // records that give the row
    for (const Rows* rows : records) {
        std::set<std::string_view> attributes;
        std::set<std::pair<std::string, std::string>> distinct;
        for (auto row = rows->begin() + 1; row != rows->end(); ++row) {
            if (attributes.insert(row->first).second) {
                ++holding[row->first];
            }
            if (distinct.insert(*row).second) {
                ++same[*row];
            }
        }
    }
    const Rows& first = *records.front();
    for (auto row = first.begin() + 1; row != first.end(); ++row) {
        if (holding[row->first] == records.size() && same[*row] * 2 > records.size() &&
            std::ranges::find(usual, *row) == usual.end()) {
            usual.push_back(*row);
        }
    }
    return usual;
}

// Where the rows go in the lines: the attribute indented, the value at one column for all,
// broken into lines that fit the width when one is known and leaves the value some room.
class RowLayout {
  public:
    RowLayout(std::size_t labelWidth, std::optional<std::size_t> columns)
        : labelWidth_(labelWidth), columns_(columns) {}

    std::string text(const std::pair<std::string, std::string>& row) const {
        const std::size_t valueColumn = indent.size() + labelWidth_ + 2;
        std::string label = indent + row.first;
        if (row.second.empty()) {
            return label + "\n";
        }
        label.append(valueColumn - displayWidth(label), ' ');
        const bool wraps = columns_ && *columns_ >= valueColumn + narrowestValue;
        const std::vector<std::string> lines =
            wraps ? wrappedLines(row.second, *columns_ - valueColumn)
                  : std::vector<std::string>{row.second};
        std::string out;
        for (const std::string& line : lines) {
            out += (&line == &lines.front() ? label : std::string(valueColumn, ' ')) + line + "\n";
        }
        return out;
    }

    // A name or a heading: a name wider than the lines continues on the next, which, unlike an
    // attribute, is not indented.
    std::vector<std::string> unindentedLines(const std::string& text) const {
        const std::string printable = printableText(text);
        return columns_ ? wrappedLines(printable, *columns_) : std::vector<std::string>{printable};
    }

  private:
    inline static const std::string indent = "  ";
    // Narrower than this, values are not broken: one a line reads better than a column of
    // fragments.
    static constexpr std::size_t narrowestValue = 16;

    std::size_t labelWidth_;
    std::optional<std::size_t> columns_;
};

}  // namespace

std::vector<std::pair<std::string, std::string>> recordRows(const StyleRecord& r) {
    RecordRows rows;
    // An index of 0 counts as no parent and gives no row.
    if (r.parent != 0) {
        rows.add(parentField.label, valueText(parentField.kind, r.parent));
    }
    if (r.character.font) {
        rows.add(fontField.label, *r.character.font);
    }
    addFields(rows, r.character, characterFields);
    addParagraph(rows, r.paragraph);
    for (const Extension& e : r.extensions) {
        addExtension(rows, e);
    }
    return rows.take();
}

std::string recordsTable(const DecodedResult& result, const std::string& source, bool all) {
    const std::size_t count = result.records.size();
    std::string out = source + ": " + std::to_string(count) +
                      (count == 1 ? " record, " : " records, ") +
                      std::to_string(result.header.blockSize) + " bytes\n";
    if (count == 0) {
        return out;
    }
    std::vector<Rows> records;
    records.reserve(count);
    for (const StyleRecord& r : result.records) {
        Rows rows{{std::string(kindLabel), nameOr(styleKinds(), r.kind, "kind")}};
        std::ranges::move(recordRows(r), std::back_inserter(rows));
        for (auto& [attribute, value] : rows) {
            value = printableText(value);
        }
        records.push_back(std::move(rows));
    }
    // The usual rows of each kind, in the order the kinds first appear.
    std::vector<std::pair<std::string, std::vector<const Rows*>>> kinds;
    for (const Rows& rows : records) {
        auto kind = std::ranges::find(kinds, rows.front().second,
                                      &std::pair<std::string, std::vector<const Rows*>>::first);
        if (kind == kinds.end()) {
            kind = kinds.insert(kinds.end(), {rows.front().second, {}});
        }
        kind->second.push_back(&rows);
    }
    std::map<std::string, Rows, std::less<>> usual;
    if (!all) {
        for (const auto& [kind, members] : kinds) {
            usual[kind] = usualRows(members);
        }
    }

    std::size_t labelWidth = 0;
    for (const Rows& rows : records) {
        for (const auto& row : rows) {
            labelWidth = std::max(labelWidth, displayWidth(row.first));
        }
    }
    const RowLayout layout(labelWidth, outputColumns());
    for (const auto& [kind, members] : kinds) {
        if (const Rows& rows = usual[kind]; !rows.empty()) {
            for (const std::string& line : layout.unindentedLines(
                     "every " + kind +
                     " record holds these unless it shows its own (see --all):")) {
                out += line + "\n";
            }
            for (const auto& row : rows) {
                out += layout.text(row);
            }
        }
    }
    for (std::size_t k = 0; k < count; ++k) {
        const std::string& name = result.records[k].name;
        out += "\n";
        for (const std::string& line : layout.unindentedLines(name.empty() ? "(no name)" : name)) {
            out += line + "\n";
        }
        const Rows& shared = usual[records[k].front().second];
        for (const auto& row : records[k]) {
            if (std::ranges::find(shared, row) == shared.end()) {
                out += layout.text(row);
            }
        }
    }
    return out;
}

}  // namespace telvo::tool
