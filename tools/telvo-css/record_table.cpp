/*
 * Lays style records out as text. Each record becomes a list of attribute and value pairs, made
 * only from the attributes that are given, in a fixed order: parent, face, character, paragraph,
 * list, extension blocks. The table view puts a heading above these lists and prints them in one
 * table, with style and kind on the first row of each record.
 */
#include "record_table.h"

#include "hostformat/format_description.h"
#include "model_fields.h"
#include "table_printer.h"
#include "value_text.h"
#include "vocabulary.h"

namespace telvo::tool {
namespace {

namespace format = hostformat::format;

// The list's plain numbers share one row.
constexpr std::string_view listAreaLabel = "list area";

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

std::string recordsTable(const DecodedResult& result, const std::string& source) {
    const std::size_t count = result.records.size();
    // For one record in a block of 700 bytes: "a.css: 1 record, 700 bytes".
    std::string out = source + ": " + std::to_string(count) +
                      (count == 1 ? " record, " : " records, ") +
                      std::to_string(result.header.blockSize) + " bytes\n";
    if (count == 0) {
        return out;
    }
    TablePrinter table({"STYLE", "KIND", "ATTRIBUTE", "VALUE"});
    for (const StyleRecord& r : result.records) {
        // An empty row separates records. The address test finds the first one only because `r` is
        // a reference into the vector; a copy would never match.
        if (&r != &result.records.front()) {
            table.addRow({});
        }
        std::vector<std::pair<std::string, std::string>> rows = recordRows(r);
        if (rows.empty()) {
            rows.emplace_back("(no attributes)", "");
        }
        bool first = true;
        for (auto& [attribute, value] : rows) {
            // Later rows leave style and kind empty, so a record with three attributes shows its
            // name once.
            table.addRow({first ? (r.name.empty() ? "(no name)" : r.name) : "",
                          first ? nameOr(styleKinds(), r.kind, "kind") : "", std::move(attribute),
                          std::move(value)});
            first = false;
        }
    }
    return out + "\n" + table.text();
}

}  // namespace telvo::tool
