#include "record_table.h"

#include <cstdio>

#include "colour_text.h"
#include "hostformat/style_record.h"
#include "table_printer.h"
#include "vocabulary.h"

namespace telvo::tool {
namespace {

namespace record = hostformat::record;
namespace ext = hostformat::extblock;

std::string decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string out = text;
    out.erase(out.find_last_not_of('0') + 1);
    if (out.ends_with('.')) {
        out.pop_back();
    }
    return out == "-0" ? "0" : out;
}

std::string pt(std::int64_t twips) {
    return decimal(static_cast<double>(twips) / 20.0) + "pt";
}

std::string nameOr(std::span<const Named> table, std::uint32_t code, const char* what) {
    if (const auto name = nameOf(table, code)) {
        return std::string(*name);
    }
    return std::string(what) + " " + std::to_string(code);
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) {
        out += (out.empty() ? "" : ", ") + part;
    }
    return out;
}

std::string yesNo(bool value) {
    return value ? "yes" : "no";
}

std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*x", digits, value);
    return text;
}

class RecordRows {
  public:
    RecordRows(TablePrinter& table, const StyleRecord& r)
        : table_(table),
          name_(r.name.empty() ? "(no name)" : r.name),
          kind_(nameOr(styleKinds(), r.kind, "kind")) {}

    void add(std::string attribute, std::string value) {
        table_.addRow(
            {first_ ? name_ : "", first_ ? kind_ : "", std::move(attribute), std::move(value)});
        first_ = false;
    }
    void finish() {
        if (first_) {
            add("(no attributes)", "");
        }
    }

  private:
    TablePrinter& table_;
    std::string name_;
    std::string kind_;
    bool first_ = true;
};

void addCharacter(RecordRows& rows, const CharacterAttributes& c) {
    if (c.font) {
        rows.add("font", *c.font);
    }
    if (c.fontSize) {
        rows.add("size", pt(-static_cast<std::int64_t>(*c.fontSize)));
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
        rows.add("bullet",
                 nameOr(bulletChars(), *l.bullet, "character") + " (" + hex(*l.bullet, 2) + ")");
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
        rows.add("list area", joined(area));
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
            rows.add(length.attribute, pt(*length.twips));
        }
    }
    if (p.lineSpacing) {
        const std::uint16_t spacing = *p.lineSpacing;
        rows.add("line spacing", (spacing & record::lineSpacingExact) != 0
                                     ? "exactly " + pt(spacing & ~record::lineSpacingExact)
                                     : std::to_string(spacing) + "%");
    }
    if (p.flags) {
        rows.add("flags", *p.flags == 0 ? "(none)" : joined(flagNames(paragraphFlags(), *p.flags)));
    }
    if (p.borderFlags) {
        rows.add("border",
                 *p.borderFlags == 0 ? "(none)" : joined(flagNames(borderFlags(), *p.borderFlags)));
    }
    if (p.borderWidth) {
        rows.add("border width", pt(*p.borderWidth));
    }
    if (p.borderDistance) {
        rows.add("border distance", pt(*p.borderDistance));
    }
    addList(rows, p.list);
}

template <typename T, typename Show>
std::string sides(const std::array<std::optional<T>, sideCount>& values, Show show) {
    std::vector<std::string> parts;
    for (std::size_t side = 0; side < sideCount; ++side) {
        if (values[side]) {
            parts.push_back(std::string(sideNames[side]) + " " + show(*values[side]));
        }
    }
    return joined(parts);
}

void addTable(RecordRows& rows, const TableAttributes& t) {
    auto length = [](std::uint16_t twips) { return pt(twips); };
    auto colour = [](std::uint32_t value) { return colourText(value, ColourField::background); };
    if (const std::string text = sides(t.borderWidths, length); !text.empty()) {
        rows.add("cell border widths", text);
    }
    if (const std::string text = sides(t.paddings, length); !text.empty()) {
        rows.add("cell paddings", text);
    }
    if (t.background) {
        rows.add("cell background", colour(*t.background));
    }
    if (t.verticalAlign) {
        rows.add("cell vertical align", nameOr(verticalAlignments(), *t.verticalAlign, "code"));
    }
    if (const std::string text = sides(t.borderColors, colour); !text.empty()) {
        rows.add("cell border colours", text);
    }
}

std::string valueText(const Extension& e) {
    switch (e.unit) {
        case ext::twips:
            return pt(e.value);
        case ext::hundredthsEm:
            return decimal(e.value / 100.0) + "em";
        case ext::percent:
            return std::to_string(e.value) + "%";
        default:
            return std::to_string(e.value) + " (unit " + std::to_string(e.unit) + ")";
    }
}

void addExtension(RecordRows& rows, const Extension& e) {
    const std::string block = nameOr(extensionIds(), e.id, "block");
    switch (e.shape) {
        case Extension::Shape::value:
            rows.add(block, valueText(e));
            break;
        case Extension::Shape::keyword:
            rows.add(block, nameOr(keywordCodes(e.id), e.code, "code"));
            break;
        case Extension::Shape::table:
            rows.add(block, nameOr(keywordCodes(e.id), e.code, "code"));
            addTable(rows, e.table);
            break;
        case Extension::Shape::raw: {
            std::string bytes;
            for (const std::byte b : e.bytes) {
                bytes += hex(std::to_integer<unsigned>(b), 2).substr(2);
            }
            rows.add(block, std::to_string(e.bytes.size() + 8) + "-byte block " + bytes);
            break;
        }
    }
}

}  // namespace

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
        RecordRows rows(table, r);
        if (r.parent != 0) {
            rows.add("based on", "record " + std::to_string(r.parent));
        }
        addCharacter(rows, r.character);
        addParagraph(rows, r.paragraph);
        for (const Extension& e : r.extensions) {
            addExtension(rows, e);
        }
        rows.finish();
    }
    return out + "\n" + table.text();
}

}  // namespace telvo::tool
