#include "record_table.h"

#include "colour_text.h"
#include "hostformat/format_description.h"
#include "table_printer.h"
#include "value_text.h"
#include "vocabulary.h"

namespace telvo::tool {
namespace {

// The table's word for a field, as the format description gives it.
consteval std::string_view labelOf(std::string_view key) {
    for (const hostformat::format::RecordField& field : hostformat::format::recordFields) {
        if (field.key == key) {
            return field.label;
        }
    }
    throw "no field has this key";
}

class RecordRows {
  public:
    void add(std::string_view attribute, std::string value) {
        rows_.emplace_back(std::string(attribute), std::move(value));
    }
    std::vector<std::pair<std::string, std::string>> take() { return std::move(rows_); }

  private:
    std::vector<std::pair<std::string, std::string>> rows_;
};

void addCharacter(RecordRows& rows, const CharacterAttributes& c) {
    if (c.font) {
        rows.add(labelOf("character.font"), *c.font);
    }
    if (c.fontSize) {
        rows.add(labelOf("character.size"), pointsText(-static_cast<std::int64_t>(*c.fontSize)));
    }
    if (c.weight) {
        const char* word = *c.weight == 700 ? " (bold)" : *c.weight == 400 ? " (normal)" : "";
        rows.add(labelOf("character.weight"), std::to_string(*c.weight) + word);
    }
    if (c.italic) {
        rows.add(labelOf("character.italic"), yesNo(*c.italic));
    }
    if (c.underline) {
        rows.add(labelOf("character.underline"), yesNo(*c.underline));
    }
    if (c.strikeout) {
        rows.add(labelOf("character.strikeout"), yesNo(*c.strikeout));
    }
    if (c.color) {
        rows.add(labelOf("character.color"), colourText(*c.color, ColourField::text));
    }
    if (c.background) {
        rows.add(labelOf("character.background"),
                 colourText(*c.background, ColourField::background));
    }
}

void addList(RecordRows& rows, const ListAttributes& l) {
    if (l.kind) {
        rows.add(labelOf("paragraph.list.kind"),
                 nameOr(listKinds(), static_cast<std::uint16_t>(*l.kind), "kind"));
    }
    if (l.bullet) {
        rows.add(labelOf("paragraph.list.bullet"), nameOr(bulletChars(), *l.bullet, "character") +
                                                       " (" + hexText(*l.bullet, 2) + ")");
    }
    std::vector<std::string> area;
    auto word = [&](const char* name, const auto& value) {
        if (value) {
            area.push_back(std::string(name) + " " + std::to_string(*value));
        }
    };
    word("word1", l.word1);
    word("byte1", l.byte1);
    word("word3", l.word3);
    word("word5", l.word5);
    word("word6", l.word6);
    if (!area.empty()) {
        rows.add("list area", joinedText(area));
    }
}

void addParagraph(RecordRows& rows, const ParagraphAttributes& p) {
    if (p.alignment) {
        rows.add(labelOf("paragraph.align"), nameOr(alignments(), *p.alignment, "alignment"));
    }
    struct Length {
        std::string_view attribute;
        const std::optional<std::int16_t>& twips;
    };
    for (const Length& length : {Length{labelOf("paragraph.leftIndent"), p.leftIndent},
                                 Length{labelOf("paragraph.rightIndent"), p.rightIndent},
                                 Length{labelOf("paragraph.firstIndent"), p.firstIndent},
                                 Length{labelOf("paragraph.spaceBefore"), p.spaceBefore},
                                 Length{labelOf("paragraph.spaceAfter"), p.spaceAfter}}) {
        if (length.twips) {
            rows.add(length.attribute, pointsText(*length.twips));
        }
    }
    if (p.lineSpacing) {
        rows.add(labelOf("paragraph.lineSpacing"), lineSpacingText(*p.lineSpacing));
    }
    if (p.flags) {
        rows.add(labelOf("paragraph.flags"),
                 *p.flags == 0 ? "(none)" : joinedText(flagNames(paragraphFlags(), *p.flags)));
    }
    if (p.borderFlags) {
        rows.add(
            labelOf("paragraph.border"),
            *p.borderFlags == 0 ? "(none)" : joinedText(flagNames(borderFlags(), *p.borderFlags)));
    }
    if (p.borderWidth) {
        rows.add(labelOf("paragraph.borderWidth"), pointsText(*p.borderWidth));
    }
    if (p.borderDistance) {
        rows.add(labelOf("paragraph.borderDistance"), pointsText(*p.borderDistance));
    }
    addList(rows, p.list);
}

void addTable(RecordRows& rows, const TableAttributes& t) {
    for (auto& [attribute, value] : tablePayloadRows(t)) {
        rows.add(attribute, std::move(value));
    }
}

void addExtension(RecordRows& rows, const Extension& e) {
    rows.add(nameOr(extensionIds(), e.id, "block"), extensionValueText(e));
    if (e.shape == Extension::Shape::table) {
        addTable(rows, e.table);
    }
}

}  // namespace

std::vector<std::pair<std::string, std::string>> recordRows(const StyleRecord& r) {
    RecordRows rows;
    if (r.parent != 0) {
        rows.add(labelOf("parent"), "record " + std::to_string(r.parent));
    }
    addCharacter(rows, r.character);
    addParagraph(rows, r.paragraph);
    for (const Extension& e : r.extensions) {
        addExtension(rows, e);
    }
    return rows.take();
}

std::string recordsTable(const DecodedResult& result, const std::string& source) {
    const std::size_t count = result.records.size();
    std::string out = source + ": " + std::to_string(count) +
                      (count == 1 ? " record, " : " records, ") +
                      std::to_string(result.header.blockSize) + " bytes\n";
    if (count == 0) {
        return out;
    }
    TablePrinter table({"STYLE", "KIND", "ATTRIBUTE", "VALUE"});
    for (const StyleRecord& r : result.records) {
        if (&r != &result.records.front()) {
            table.addRow({});
        }
        std::vector<std::pair<std::string, std::string>> rows = recordRows(r);
        if (rows.empty()) {
            rows.emplace_back("(no attributes)", "");
        }
        bool first = true;
        for (auto& [attribute, value] : rows) {
            table.addRow({first ? (r.name.empty() ? "(no name)" : r.name) : "",
                          first ? nameOr(styleKinds(), r.kind, "kind") : "", std::move(attribute),
                          std::move(value)});
            first = false;
        }
    }
    return out + "\n" + table.text();
}

}  // namespace telvo::tool
