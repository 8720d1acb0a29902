#include "json_schema.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <optional>

#include "colour_text.h"
#include "errors.h"
#include "hostformat/style_record.h"
#include "vocabulary.h"

namespace telvo::tool {
namespace {

namespace record = hostformat::record;
namespace ext = hostformat::extblock;

// Whole points as integers, other lengths as decimals: 220 twips are 11, 15 are 0.75.
Json points(std::int64_t twips) {
    if (twips % 20 == 0) {
        return twips / 20;
    }
    return static_cast<double>(twips) / 20.0;
}

Json nameOrCode(std::span<const Named> table, std::uint32_t code) {
    if (const auto name = nameOf(table, code)) {
        return std::string(*name);
    }
    return code;
}

std::string hexBytes(std::span<const std::byte> bytes) {
    std::string text;
    for (const std::byte b : bytes) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", std::to_integer<unsigned>(b));
        text += pair;
    }
    return text;
}

template <typename T>
void putIf(Json& object, const char* key, const std::optional<T>& value) {
    if (value) {
        object[key] = *value;
    }
}

template <typename T>
void putPointsIf(Json& object, const char* key, const std::optional<T>& twips) {
    if (twips) {
        object[key] = points(*twips);
    }
}

Json characterJson(const CharacterAttributes& c) {
    Json j = Json::object();
    putIf(j, "font", c.font);
    if (c.fontSize) {
        j["size"] = points(-static_cast<std::int64_t>(*c.fontSize));
    }
    putIf(j, "weight", c.weight);
    putIf(j, "italic", c.italic);
    putIf(j, "underline", c.underline);
    putIf(j, "strikeout", c.strikeout);
    if (c.color) {
        j["color"] = colourText(*c.color, ColourField::text);
    }
    if (c.background) {
        j["background"] = colourText(*c.background, ColourField::background);
    }
    return j;
}

Json lineSpacingJson(std::uint16_t spacing) {
    if ((spacing & record::lineSpacingExact) != 0) {
        return Json{{"exact", points(spacing & ~record::lineSpacingExact)}};
    }
    return Json{{"percent", spacing}};
}

Json listJson(const ListAttributes& l) {
    Json j = Json::object();
    if (l.kind) {
        j["kind"] = nameOrCode(listKinds(), static_cast<std::uint16_t>(*l.kind));
    }
    if (l.bullet) {
        j["bullet"] = nameOrCode(bulletChars(), *l.bullet);
    }
    putIf(j, "word1", l.word1);
    putIf(j, "byte1", l.byte1);
    putIf(j, "word3", l.word3);
    putIf(j, "word5", l.word5);
    putIf(j, "word6", l.word6);
    return j;
}

Json paragraphJson(const ParagraphAttributes& p) {
    Json j = Json::object();
    if (p.alignment) {
        j["align"] = nameOrCode(alignments(), *p.alignment);
    }
    putPointsIf(j, "leftIndent", p.leftIndent);
    putPointsIf(j, "rightIndent", p.rightIndent);
    putPointsIf(j, "firstIndent", p.firstIndent);
    putPointsIf(j, "spaceBefore", p.spaceBefore);
    putPointsIf(j, "spaceAfter", p.spaceAfter);
    if (p.lineSpacing) {
        j["lineSpacing"] = lineSpacingJson(*p.lineSpacing);
    }
    if (p.flags) {
        j["flags"] = flagNames(paragraphFlags(), *p.flags);
    }
    if (p.borderFlags) {
        j["border"] = flagNames(borderFlags(), *p.borderFlags);
    }
    putPointsIf(j, "borderWidth", p.borderWidth);
    putPointsIf(j, "borderDistance", p.borderDistance);
    if (!p.list.empty()) {
        j["list"] = listJson(p.list);
    }
    return j;
}

template <typename T, typename Convert>
Json sidesJson(const std::array<std::optional<T>, sideCount>& sides, Convert convert) {
    Json j = Json::object();
    for (std::size_t side = 0; side < sideCount; ++side) {
        if (sides[side]) {
            j[sideNames[side]] = convert(*sides[side]);
        }
    }
    return j;
}

Json tableJson(const TableAttributes& t) {
    Json j = Json::object();
    auto lengths = [](std::uint16_t twips) { return points(twips); };
    auto colours = [](std::uint32_t value) { return colourText(value, ColourField::background); };
    if (Json widths = sidesJson(t.borderWidths, lengths); !widths.empty()) {
        j["borderWidths"] = std::move(widths);
    }
    if (Json paddings = sidesJson(t.paddings, lengths); !paddings.empty()) {
        j["paddings"] = std::move(paddings);
    }
    if (t.background) {
        j["background"] = colours(*t.background);
    }
    if (t.verticalAlign) {
        j["verticalAlign"] = nameOrCode(verticalAlignments(), *t.verticalAlign);
    }
    if (Json borderColours = sidesJson(t.borderColors, colours); !borderColours.empty()) {
        j["borderColors"] = std::move(borderColours);
    }
    return j;
}

Json extensionJson(const Extension& e) {
    Json j;
    j["block"] = nameOrCode(extensionIds(), e.id);
    switch (e.shape) {
        case Extension::Shape::value:
            j["value"] = e.value;
            j["unit"] = nameOrCode(valueUnits(), e.unit);
            break;
        case Extension::Shape::keyword:
            j["keyword"] = nameOrCode(keywordCodes(e.id), e.code);
            break;
        case Extension::Shape::table:
            j["keyword"] = nameOrCode(keywordCodes(e.id), e.code);
            j["table"] = tableJson(e.table);
            break;
        case Extension::Shape::raw:
            j["bytes"] = hexBytes(e.bytes);
            break;
    }
    return j;
}

// A value of pack's input and where it is, for the messages.
class Node {
  public:
    Node(const Json& json, std::string path) : json_(json), path_(std::move(path)) {}

    [[noreturn]] void fail(const std::string& what) const {
        throw ToolError((path_.empty() ? std::string("the document") : path_) + ": " + what);
    }

    bool has(const char* key) const { return json_.contains(key); }
    Node operator[](const char* key) const {
        return {json_.at(key), path_.empty() ? std::string(key) : path_ + "." + key};
    }
    Node operator[](std::size_t index) const {
        return {json_.at(index), path_ + "[" + std::to_string(index) + "]"};
    }
    std::size_t size() const { return json_.size(); }

    void expectObject(std::initializer_list<const char*> keys) const {
        if (!json_.is_object()) {
            fail("expected an object, got " + std::string(json_.type_name()));
        }
        for (const auto& item : json_.items()) {
            bool known = false;
            for (const char* key : keys) {
                known = known || item.key() == key;
            }
            if (!known) {
                fail("unknown key \"" + item.key() + "\"");
            }
        }
    }
    void expectArray() const {
        if (!json_.is_array()) {
            fail("expected an array, got " + std::string(json_.type_name()));
        }
    }

    bool isString() const { return json_.is_string(); }
    std::string string() const {
        if (!json_.is_string()) {
            fail("expected a string, got " + std::string(json_.type_name()));
        }
        return json_.get<std::string>();
    }
    bool boolean() const {
        if (!json_.is_boolean()) {
            fail("expected true or false, got " + std::string(json_.type_name()));
        }
        return json_.get<bool>();
    }
    double number() const {
        if (!json_.is_number()) {
            fail("expected a number, got " + std::string(json_.type_name()));
        }
        return json_.get<double>();
    }
    template <typename T>
    T integer() const {
        const double value = number();
        if (value != std::floor(value) ||
            value < static_cast<double>(std::numeric_limits<T>::min()) ||
            value > static_cast<double>(std::numeric_limits<T>::max())) {
            fail(json_.dump() + " is not a whole number from " +
                 std::to_string(std::numeric_limits<T>::min()) + " to " +
                 std::to_string(std::numeric_limits<T>::max()));
        }
        return static_cast<T>(value);
    }
    // A length in points, to the nearest twip.
    template <typename T>
    T twips() const {
        const double value = std::round(number() * 20.0);
        if (value < static_cast<double>(std::numeric_limits<T>::min()) ||
            value > static_cast<double>(std::numeric_limits<T>::max())) {
            fail(json_.dump() + " points are out of range (" +
                 points(std::numeric_limits<T>::min()).dump() + " to " +
                 points(std::numeric_limits<T>::max()).dump() + ")");
        }
        return static_cast<T>(value);
    }
    // A name of the table, or the code itself.
    template <typename T>
    T code(std::span<const Named> table) const {
        if (!json_.is_string()) {
            return integer<T>();
        }
        const std::string name = string();
        const auto found = codeOf(table, name);
        if (!found) {
            std::string known;
            for (const Named& n : table) {
                known += (known.empty() ? "" : ", ") + std::string(n.name);
            }
            fail("unknown name \"" + name + "\"" +
                 (known.empty() ? std::string() : " (known: " + known + ")"));
        }
        return static_cast<T>(*found);
    }
    std::uint32_t flags(std::span<const Named> table) const {
        expectArray();
        std::vector<std::string> names;
        for (std::size_t i = 0; i < size(); ++i) {
            names.push_back((*this)[i].string());
        }
        const auto bits = flagBits(table, names);
        if (!bits) {
            fail("holds a name that is neither known nor a hex bit such as \"0x0100\"");
        }
        return *bits;
    }
    std::uint32_t colour(ColourField field) const {
        const auto value = parseColourText(string(), field);
        if (!value) {
            fail("\"" + string() + "\" is not \"none\", \"#rrggbb\" or \"0x\" and 8 hex digits");
        }
        return *value;
    }

  private:
    const Json& json_;
    std::string path_;
};

template <typename T>
void readIf(const Node& node, const char* key, std::optional<T>& out) {
    if (!node.has(key)) {
        return;
    }
    if constexpr (std::is_same_v<T, bool>) {
        out = node[key].boolean();
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = node[key].string();
    } else {
        out = node[key].template integer<T>();
    }
}

template <typename T>
void readTwipsIf(const Node& node, const char* key, std::optional<T>& out) {
    if (node.has(key)) {
        out = node[key].template twips<T>();
    }
}

CharacterAttributes readCharacter(const Node& n) {
    n.expectObject(
        {"font", "size", "weight", "italic", "underline", "strikeout", "color", "background"});
    CharacterAttributes c;
    readIf(n, "font", c.font);
    if (n.has("size")) {
        // Stored negated: the smallest int16 has no positive counterpart.
        const auto twips = n["size"].twips<std::int16_t>();
        if (twips == std::numeric_limits<std::int16_t>::min()) {
            n["size"].fail("is out of range");
        }
        c.fontSize = static_cast<std::int16_t>(-twips);
    }
    readIf(n, "weight", c.weight);
    readIf(n, "italic", c.italic);
    readIf(n, "underline", c.underline);
    readIf(n, "strikeout", c.strikeout);
    if (n.has("color")) {
        c.color = n["color"].colour(ColourField::text);
    }
    if (n.has("background")) {
        c.background = n["background"].colour(ColourField::background);
    }
    return c;
}

ListAttributes readList(const Node& n) {
    n.expectObject({"kind", "bullet", "word1", "byte1", "word3", "word5", "word6"});
    ListAttributes l;
    if (n.has("kind")) {
        l.kind = n["kind"].code<std::int16_t>(listKinds());
    }
    if (n.has("bullet")) {
        l.bullet = n["bullet"].code<std::uint8_t>(bulletChars());
    }
    readIf(n, "word1", l.word1);
    readIf(n, "byte1", l.byte1);
    readIf(n, "word3", l.word3);
    readIf(n, "word5", l.word5);
    readIf(n, "word6", l.word6);
    return l;
}

std::uint16_t readLineSpacing(const Node& n) {
    n.expectObject({"exact", "percent"});
    if (n.has("exact") == n.has("percent")) {
        n.fail("expected exactly one of \"exact\" and \"percent\"");
    }
    if (n.has("percent")) {
        const auto percent = n["percent"].integer<std::uint16_t>();
        if ((percent & record::lineSpacingExact) != 0) {
            n["percent"].fail("is above 32767");
        }
        return percent;
    }
    const auto twips = n["exact"].twips<std::int16_t>();
    if (twips < 0) {
        n["exact"].fail("is negative");
    }
    return static_cast<std::uint16_t>(record::lineSpacingExact | static_cast<std::uint16_t>(twips));
}

ParagraphAttributes readParagraph(const Node& n) {
    n.expectObject({"align", "leftIndent", "rightIndent", "firstIndent", "spaceBefore",
                    "spaceAfter", "lineSpacing", "flags", "border", "borderWidth", "borderDistance",
                    "list"});
    ParagraphAttributes p;
    if (n.has("align")) {
        p.alignment = n["align"].code<std::uint16_t>(alignments());
        if ((*p.alignment & ~record::paraflag::alignMask) != 0) {
            n["align"].fail("is not an alignment");
        }
    }
    readTwipsIf(n, "leftIndent", p.leftIndent);
    readTwipsIf(n, "rightIndent", p.rightIndent);
    readTwipsIf(n, "firstIndent", p.firstIndent);
    readTwipsIf(n, "spaceBefore", p.spaceBefore);
    readTwipsIf(n, "spaceAfter", p.spaceAfter);
    if (n.has("lineSpacing")) {
        p.lineSpacing = readLineSpacing(n["lineSpacing"]);
    }
    if (n.has("flags")) {
        const std::uint32_t bits = n["flags"].flags(paragraphFlags());
        if ((bits & ~std::uint32_t{0x3FFF}) != 0) {
            n["flags"].fail("holds a bit above bit 13 (alignment is \"align\")");
        }
        p.flags = static_cast<std::uint16_t>(bits);
    }
    if (n.has("border")) {
        const std::uint32_t bits = n["border"].flags(borderFlags());
        if (bits > 0xFFFF) {
            n["border"].fail("holds a bit above bit 15");
        }
        p.borderFlags = static_cast<std::uint16_t>(bits);
    }
    readTwipsIf(n, "borderWidth", p.borderWidth);
    readTwipsIf(n, "borderDistance", p.borderDistance);
    if (n.has("list")) {
        p.list = readList(n["list"]);
    }
    return p;
}

template <typename T, typename Read>
void readSides(const Node& n, std::array<std::optional<T>, sideCount>& sides, Read read) {
    n.expectObject({sideNames[0], sideNames[1], sideNames[2], sideNames[3]});
    for (std::size_t side = 0; side < sideCount; ++side) {
        if (n.has(sideNames[side])) {
            sides[side] = read(n[sideNames[side]]);
        }
    }
}

TableAttributes readTable(const Node& n) {
    n.expectObject({"borderWidths", "paddings", "background", "verticalAlign", "borderColors"});
    TableAttributes t;
    auto length = [](const Node& side) { return side.twips<std::uint16_t>(); };
    auto colour = [](const Node& side) { return side.colour(ColourField::background); };
    if (n.has("borderWidths")) {
        readSides(n["borderWidths"], t.borderWidths, length);
    }
    if (n.has("paddings")) {
        readSides(n["paddings"], t.paddings, length);
    }
    if (n.has("background")) {
        t.background = n["background"].colour(ColourField::background);
    }
    if (n.has("verticalAlign")) {
        t.verticalAlign = n["verticalAlign"].code<std::uint8_t>(verticalAlignments());
    }
    if (n.has("borderColors")) {
        readSides(n["borderColors"], t.borderColors, colour);
    }
    return t;
}

std::vector<std::byte> readHex(const Node& n) {
    const std::string text = n.string();
    if (text.size() % 2 != 0) {
        n.fail("expected pairs of hex digits");
    }
    std::vector<std::byte> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        for (const char c : text.substr(i, 2)) {
            const auto digit =
                std::string_view("0123456789abcdef")
                    .find(static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c));
            if (digit == std::string_view::npos) {
                n.fail("expected pairs of hex digits");
            }
            value = value * 16 + static_cast<unsigned>(digit);
        }
        bytes.push_back(static_cast<std::byte>(value));
    }
    return bytes;
}

Extension readExtension(const Node& n) {
    n.expectObject({"block", "value", "unit", "keyword", "table", "bytes"});
    if (!n.has("block")) {
        n.fail("has no \"block\"");
    }
    Extension e;
    e.id = n["block"].code<std::uint32_t>(extensionIds());
    const int shapes = int{n.has("value")} + int{n.has("keyword")} + int{n.has("bytes")};
    if (shapes != 1) {
        n.fail("expected exactly one of \"value\", \"keyword\" and \"bytes\"");
    }
    if (n.has("value")) {
        if (!n.has("unit")) {
            n.fail("a value block needs a \"unit\"");
        }
        e.shape = Extension::Shape::value;
        e.value = n["value"].integer<std::int32_t>();
        e.unit = n["unit"].code<std::uint32_t>(valueUnits());
    } else if (n.has("unit")) {
        n.fail("only a value block has a \"unit\"");
    }
    if (n.has("keyword")) {
        e.shape = Extension::Shape::keyword;
        e.code = n["keyword"].code<std::uint32_t>(keywordCodes(e.id));
        if (n.has("table")) {
            if (e.id != ext::display) {
                n.fail("only a display block has a \"table\"");
            }
            e.shape = Extension::Shape::table;
            e.table = readTable(n["table"]);
        }
    } else if (n.has("table")) {
        n.fail("a \"table\" belongs to a display block with a \"keyword\"");
    }
    if (n.has("bytes")) {
        e.shape = Extension::Shape::raw;
        e.bytes = readHex(n["bytes"]);
    }
    return e;
}

StyleRecord readRecord(const Node& n) {
    n.expectObject({"name", "kind", "parent", "character", "paragraph", "extensions"});
    if (!n.has("name")) {
        n.fail("has no \"name\"");
    }
    StyleRecord r;
    r.name = n["name"].string();
    r.kind = n.has("kind") ? n["kind"].code<std::uint16_t>(styleKinds())
                           : std::uint16_t{record::paragraphStyle};
    if (n.has("character")) {
        r.character = readCharacter(n["character"]);
    }
    if (n.has("paragraph")) {
        r.paragraph = readParagraph(n["paragraph"]);
    }
    if (n.has("extensions")) {
        const Node list = n["extensions"];
        list.expectArray();
        for (std::size_t i = 0; i < list.size(); ++i) {
            r.extensions.push_back(readExtension(list[i]));
        }
    }
    return r;
}

// A parent given by name becomes the 1-based position of the first record of that name.
void resolveParents(const Node& records, std::vector<StyleRecord>& out) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Node record = records[i];
        if (!record.has("parent")) {
            continue;
        }
        const Node parent = record["parent"];
        if (!parent.isString()) {
            out[i].parent = parent.integer<std::int16_t>();
            continue;
        }
        const std::string name = parent.string();
        const auto found = std::ranges::find(out, name, &StyleRecord::name);
        if (found == out.end()) {
            parent.fail("no record is named \"" + name + "\"");
        }
        const auto position = found - out.begin() + 1;
        if (position > std::numeric_limits<std::int16_t>::max()) {
            parent.fail("the record named \"" + name + "\" lies beyond position 32767");
        }
        out[i].parent = static_cast<std::int16_t>(position);
    }
}

}  // namespace

Json recordToJson(const StyleRecord& r) {
    Json j;
    j["name"] = r.name;
    j["kind"] = nameOrCode(styleKinds(), r.kind);
    if (r.parent != 0) {
        j["parent"] = r.parent;
    }
    j["character"] = characterJson(r.character);
    j["paragraph"] = paragraphJson(r.paragraph);
    j["extensions"] = Json::array();
    for (const Extension& e : r.extensions) {
        j["extensions"].push_back(extensionJson(e));
    }
    return j;
}

Json recordsInput(const DecodedResult& result, const std::string& source) {
    Json j;
    j["source"] = source;
    j["blockSize"] = result.header.blockSize;
    j["records"] = Json::array();
    for (const StyleRecord& r : result.records) {
        j["records"].push_back(recordToJson(r));
    }
    return j;
}

Json failedInput(const std::string& source, const std::string& error) {
    return {{"source", source}, {"error", error}};
}

Json toolDocument(std::string_view schema, int version, Json inputs) {
    Json j;
    j["schema"] = schema;
    j["version"] = version;
    j["inputs"] = std::move(inputs);
    return j;
}

std::vector<StyleRecord> recordsFromJson(std::string_view text) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& error) {
        std::string what = error.what();
        if (const auto end = what.find("] ");
            what.starts_with("[json.exception") && end != std::string::npos) {
            what.erase(0, end + 2);
        }
        throw ToolError("not valid JSON: " + what);
    }
    const Node document(json, "");
    const bool bare = json.is_array();
    std::optional<Node> input;
    if (!bare) {
        // Version 1 holds the records of one input at the top, version 2 a list of inputs.
        const bool listed = json.is_object() && json.contains("inputs");
        if (listed) {
            document.expectObject({"schema", "version", "inputs"});
        } else {
            document.expectObject({"schema", "version", "source", "blockSize", "records"});
        }
        if (document.has("schema") && document["schema"].string() != schemaName) {
            document["schema"].fail("expected \"" + std::string(schemaName) + "\"");
        }
        if (document.has("version") && document["version"].integer<int>() > schemaVersion) {
            document["version"].fail("schema version " +
                                     std::to_string(document["version"].integer<int>()) +
                                     " is newer than " + std::to_string(schemaVersion));
        }
        if (listed) {
            const Node inputs = document["inputs"];
            inputs.expectArray();
            if (inputs.size() != 1) {
                inputs.fail("holds " + std::to_string(inputs.size()) +
                            " inputs; pack takes the records of one");
            }
            input.emplace(inputs[std::size_t{0}]);
            input->expectObject({"source", "blockSize", "records", "error"});
            if (input->has("error")) {
                input->fail("is an input that failed: " + (*input)["error"].string());
            }
        } else {
            input.emplace(document);
        }
        if (!input->has("records")) {
            input->fail("has no \"records\"");
        }
    }
    const Node records = bare ? Node(json, "records") : (*input)["records"];
    records.expectArray();
    std::vector<StyleRecord> out;
    for (std::size_t i = 0; i < records.size(); ++i) {
        out.push_back(readRecord(records[i]));
    }
    resolveParents(records, out);
    return out;
}

std::string jsonText(const Json& json) {
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace telvo::tool
