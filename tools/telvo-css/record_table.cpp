#include "record_table.h"

#include "colour_text.h"
#include "table_printer.h"
#include "value_text.h"
#include "vocabulary.h"

namespace telvo::tool {
namespace {

class RecordRows {
  public:
    void add(std::string attribute, std::string value) {
        rows_.emplace_back(std::move(attribute), std::move(value));
    }
    std::vector<std::pair<std::string, std::string>> take() { return std::move(rows_); }

  private:
    std::vector<std::pair<std::string, std::string>> rows_;
};

void addCharacter(RecordRows& rows, const CharacterAttributes& c) {
    if (c.font) {
        rows.add("font", *c.font);
    }
    if (c.fontSize) {
        rows.add("size", pointsText(-static_cast<std::int64_t>(*c.fontSize)));
    }
    if (c.weight) {
        const char* word = *c.weight == 700 ? " (bold)" : *c.weight == 400 ? " (normal)" : "";
        rows.add("weight", std::to_string(*c.weight) + word);
    }
    if (c.italic) {
        rows.add("italic", yesNo(*c.italic));
    }
    if (c.underline) {
        rows.add("underline", yesNo(*c.underline));
    }
    if (c.strikeout) {
        rows.add("strikeout", yesNo(*c.strikeout));
    }
    if (c.color) {
        rows.add("colour", colourText(*c.color, ColourField::text));
    }
    if (c.background) {
        rows.add("background", colourText(*c.background, ColourField::background));
    }
}

void addList(RecordRows& rows, const ListAttributes& l) {
    if (l.kind) {
        rows.add("list", nameOr(listKinds(), static_cast<std::uint16_t>(*l.kind), "kind"));
    }
    if (l.bullet) {
        rows.add("bullet", nameOr(bulletChars(), *l.bullet, "character") + " (" +
                               hexText(*l.bullet, 2) + ")");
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
        rows.add("align", nameOr(alignments(), *p.alignment, "alignment"));
    }
    struct Length {
        const char* attribute;
        const std::optional<std::int16_t>& twips;
    };
    for (const Length& length :
         {Length{"left indent", p.leftIndent}, Length{"right indent", p.rightIndent},
          Length{"first indent", p.firstIndent}, Length{"space before", p.spaceBefore},
          Length{"space after", p.spaceAfter}}) {
        if (length.twips) {
            rows.add(length.attribute, pointsText(*length.twips));
        }
    }
    if (p.lineSpacing) {
        rows.add("line spacing", lineSpacingText(*p.lineSpacing));
    }
    if (p.flags) {
        rows.add("flags",
                 *p.flags == 0 ? "(none)" : joinedText(flagNames(paragraphFlags(), *p.flags)));
    }
    if (p.borderFlags) {
        rows.add("border", *p.borderFlags == 0
                               ? "(none)"
                               : joinedText(flagNames(borderFlags(), *p.borderFlags)));
    }
    if (p.borderWidth) {
        rows.add("border width", pointsText(*p.borderWidth));
    }
    if (p.borderDistance) {
        rows.add("border distance", pointsText(*p.borderDistance));
    }
    addList(rows, p.list);
}

void addTable(RecordRows& rows, const TableAttributes& t) {
    for (auto& [attribute, value] : tablePayloadRows(t)) {
        rows.add(std::move(attribute), std::move(value));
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
        rows.add("based on", "record " + std::to_string(r.parent));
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
