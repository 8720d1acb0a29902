/*
 * Turns style records into JSON and JSON back into style records, with both directions driven by
 * the same field tables and name tables. Going out, recordToJson builds one object per record, and
 * attributes that were not given get no key. Coming in, recordsFromJson parses the text, finds the
 * array of records, and reads each one through Node, which carries the path of its value so that
 * an error can name the place. Parents are settled in a second pass, because a name can refer to a
 * record further down. Codes without a name are written as numbers, and the readers accept a
 * number wherever they accept a name from a table.
 */
#include "json_schema.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "colour_text.h"
#include "errors.h"
#include "hostformat/format_description.h"
#include "hostformat/style_record.h"
#include "model_fields.h"
#include "value_text.h"
#include "vocabulary.h"

namespace telvo::tool {
namespace {

namespace record = hostformat::record;
namespace ext = hostformat::extblock;
namespace format = hostformat::format;
using format::RecordField;
using format::ValueKind;

// The key of the object that holds a model's bound fields.
template <typename Fields>
std::string_view objectKeyOf(const Fields& fields) {
    // The first field stands for the whole tuple, so its fields must share the part of the key
    // before the last dot. From a key of the form a.b.c, a.b is handed to keyName; a key without a
    // dot is handed over whole.
    const std::string_view key = std::get<0>(fields).field.key;
    return keyName(key.substr(0, key.rfind('.')));
}

// The parts one after another, a key in quotes, for the messages.
template <typename... Parts>
std::string message(const Parts&... parts) {
    // The parts are copied into the result from left to right. A part may therefore be a
    // temporary, such as the string keyText returns, because no view of it is kept.
    std::string out;
    (out.append(std::string_view(parts)), ...);
    return out;
}
std::string keyText(std::string_view key) {
    return message("\"", key, "\"");
}

// Whole points as integers, other lengths as decimals: 220 twips are 11, 15 are 0.75.
Json points(std::int64_t twips) {
    // The two returns give different JSON number types, so 220 is written as 11 and not as 11.0.
    // The sign needs no special case: -15 twips give -0.75.
    if (twips % 20 == 0) {
        return twips / 20;
    }
    return static_cast<double>(twips) / 20.0;
}

// The fallback to the number keeps a code that the table does not know; Node::code takes either
// form back.
Json nameOrCode(std::span<const Named> table, std::uint32_t code) {
    if (const auto name = nameOf(table, code)) {
        return std::string(*name);
    }
    return code;
}

// One 16-bit value holds either a length or a percentage, and the flag tells which. The flag has
// to be masked off before the conversion, or it would be counted as twips. With the flag set and
// 240 in the other bits the result is {"exact": 12}; a plain 120 gives {"percent": 120}.
Json lineSpacingJson(std::uint16_t spacing) {
    if ((spacing & record::lineSpacingExact) != 0) {
        return Json{{"exact", points(spacing & ~record::lineSpacingExact)}};
    }
    return Json{{"percent", spacing}};
}

// The counterpart of readValue: a kind handled here in a special form needs the matching case
// there, or pack could not read what was written.
template <typename T>
Json valueJson([[maybe_unused]] ValueKind kind, T value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else {
        // Widened to 64 bits so that negating the smallest value of a narrower type cannot
        // overflow. A stored -360 of the negated kind becomes 360 twips and is written as 18.
        const auto n = static_cast<std::int64_t>(value);
        switch (kind) {
            case ValueKind::negatedTwips:
                return points(-n);
            case ValueKind::twips:
                return points(n);
            case ValueKind::textColour:
                return colourText(static_cast<std::uint32_t>(n), ColourField::text);
            case ValueKind::backColour:
                return colourText(static_cast<std::uint32_t>(n), ColourField::background);
            case ValueKind::lineSpacing:
                return lineSpacingJson(static_cast<std::uint16_t>(n));
            case ValueKind::borderFlagSet:
                return flagNames(borderFlags(), static_cast<std::uint16_t>(n));
            case ValueKind::listKind:
                return nameOrCode(listKinds(), static_cast<std::uint16_t>(n));
            case ValueKind::bulletChar:
                return nameOrCode(bulletChars(), static_cast<std::uint8_t>(n));
            case ValueKind::verticalAlign:
                return nameOrCode(verticalAlignments(), static_cast<std::uint8_t>(n));
            default:
                // Kinds without a form of their own are written as plain numbers, which readValue
                // takes back through integer.
                return value;
        }
    }
}

// Puts each attribute of `fields` that is given under its key.
template <typename Owner, typename... Ts>
void putFields(Json& j, const Owner& owner, const std::tuple<ModelField<Owner, Ts>...>& fields) {
    forEachField(fields, [&](const auto& f) {
        // The test asks whether the attribute was given, not what it holds: a given false or 0 is
        // still written.
        if (const auto& value = owner.*f.member) {
            j[keyName(f.field)] = valueJson(f.field.kind, *value);
        }
    });
}

Json characterJson(const CharacterAttributes& c) {
    // Started as an object because a default Json is null; without attributes the result is then
    // {}, which readCharacter accepts.
    Json j = Json::object();
    if (c.font) {
        j[keyName(fontField)] = *c.font;
    }
    putFields(j, c, characterFields);
    return j;
}

Json listJson(const ListAttributes& l) {
    Json j = Json::object();
    putFields(j, l, listFields);
    return j;
}

Json paragraphJson(const ParagraphAttributes& p) {
    Json j = Json::object();
    if (p.alignment) {
        j[keyName(alignField)] = nameOrCode(alignments(), *p.alignment);
    }
    // Json keeps keys in the order of insertion, so the order of these steps is the order in the
    // output: alignment, spacing, flags, borders, list.
    putFields(j, p, paragraphSpacingFields);
    if (p.flags) {
        j[keyName(paraFlagsField)] = flagNames(paragraphFlags(), *p.flags);
    }
    putFields(j, p, paragraphBorderFields);
    // An empty list gets no key at all, and readParagraph then leaves its list as constructed.
    if (!p.list.empty()) {
        j[objectKeyOf(listFields)] = listJson(p.list);
    }
    return j;
}

// The index pairs each row of values with the row of tablePayloadFields that describes it, so both
// must keep the same order. readTable relies on the same pairing.
Json tableJson(const TableAttributes& t) {
    Json j = Json::object();
    for (std::size_t row = 0; row < t.fields.size(); ++row) {
        const format::TablePayloadField& field = format::tablePayloadFields[row];
        const TableAttributes::Values& values = t.fields[row];
        // A field that is not per side uses slot 0 only.
        if (!field.perSide) {
            if (values[0]) {
                j[field.key] = valueJson(field.kind, *values[0]);
            }
            continue;
        }
        Json sides = Json::object();
        for (std::size_t side = 0; side < sideCount; ++side) {
            if (values[side]) {
                sides[sideNames[side]] = valueJson(field.kind, *values[side]);
            }
        }
        // A per-side field with no side given is left out instead of being written as {}.
        if (!sides.empty()) {
            j[field.key] = std::move(sides);
        }
    }
    return j;
}

// The shape itself is not written. readExtension works it out from the keys that are present, so
// each shape has to produce a set of keys no other shape has; a table differs from a keyword only
// by its payload key.
Json extensionJson(const Extension& e) {
    Json j;
    j[format::blockIdField.key] = nameOrCode(extensionIds(), e.id);
    switch (e.shape) {
        case Extension::Shape::value:
            j[format::valueField.key] = e.value;
            j[format::unitField.key] = nameOrCode(valueUnits(), e.unit);
            break;
        case Extension::Shape::keyword:
            j[format::codeField.key] = nameOrCode(keywordCodes(e.id), e.code);
            break;
        case Extension::Shape::table:
            j[format::codeField.key] = nameOrCode(keywordCodes(e.id), e.code);
            j[format::tablePayloadKey] = tableJson(e.table);
            break;
        case Extension::Shape::raw:
            j[format::blockBytesKey] = hexBytesText(e.bytes);
            break;
    }
    return j;
}

// A value of pack's input and where it is, for the messages.
class Node {
  public:
    Node(const Json& json, std::string path) : json_(json), path_(std::move(path)) {}

    // The path is empty only for the top of the document; elsewhere a message starts with a path
    // such as records[2].extensions[0].
    [[noreturn]] void fail(const std::string& what) const {
        throw ToolError((path_.empty() ? std::string("the document") : path_) + ": " + what);
    }

    // False for a value that is not an object, and true for a key whose value is null. A null is
    // therefore not treated as absent; it fails the type check of whichever reader gets it.
    bool has(std::string_view key) const { return json_.contains(key); }
    // A missing key makes at() throw the JSON library's exception instead of a ToolError, so
    // callers ask has first.
    Node operator[](std::string_view key) const {
        std::string path = path_;
        if (!path.empty()) {
            path += '.';
        }
        path.append(key);
        return {json_.at(key), std::move(path)};
    }
    Node operator[](std::size_t index) const {
        return {json_.at(index), path_ + "[" + std::to_string(index) + "]"};
    }
    // The library gives a size of 1 for a plain number or string, so expectArray has to come
    // before a loop over the elements.
    std::size_t size() const { return json_.size(); }

    // Checks the type and refuses keys outside the list, so that a misspelt key is reported and
    // not silently dropped. It does not require a key to be there; callers test for the ones they
    // need.
    void expectObject(const std::vector<std::string_view>& keys) const {
        if (!json_.is_object()) {
            fail("expected an object, got " + std::string(json_.type_name()));
        }
        for (const auto& item : json_.items()) {
            if (std::ranges::find(keys, item.key()) == keys.end()) {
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
        // Going through double lets 3.0 pass as 3 while 3.5 is refused. A double holds every
        // integer of up to 32 bits exactly, so the bounds are exact for the types used here. The
        // range has to be tested before the cast, since converting a double that does not fit is
        // undefined.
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
        // Rounding comes before the range test. 0.52 points are 10.4 twips and become 10; for a
        // 16-bit field 1638.37 points are 32767.4 twips, which round to 32767 and still fit.
        const double value = std::round(number() * 20.0);
        if (value < static_cast<double>(std::numeric_limits<T>::min()) ||
            value > static_cast<double>(std::numeric_limits<T>::max())) {
            // The limits are shown in points, the unit of the input: for int16 they read -1638.4
            // to 1638.35.
            fail(json_.dump() + " points are out of range (" +
                 points(std::numeric_limits<T>::min()).dump() + " to " +
                 points(std::numeric_limits<T>::max()).dump() + ")");
        }
        return static_cast<T>(value);
    }
    // A name of the table, or the code itself.
    template <typename T>
    T code(std::span<const Named> table) const {
        // Anything but a string goes to integer, which checks it against the range of T but not
        // against the table, so codes without a name are accepted.
        if (!json_.is_string()) {
            return integer<T>();
        }
        const std::string name = string();
        const auto found = codeOf(table, name);
        if (!found) {
            // The names are gathered only for the message; an empty table leaves the "known" part
            // out.
            std::string known;
            for (const Named& n : table) {
                known += (known.empty() ? "" : ", ") + std::string(n.name);
            }
            fail("unknown name \"" + name + "\"" +
                 (known.empty() ? std::string() : " (known: " + known + ")"));
        }
        return static_cast<T>(*found);
    }
    // The result has 32 bits although the fields it goes into are narrower. Callers must check for
    // bits beyond their field before they cast, or those bits would be lost without an error.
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
    // A reference, not a copy: the parsed document must outlive every Node made from it. It also
    // makes a Node impossible to assign.
    const Json& json_;
    std::string path_;
};

std::uint16_t readLineSpacing(const Node& n) {
    n.expectObject({"exact", "percent"});
    // Equal answers mean both keys are there or neither is, and both cases are refused.
    if (n.has("exact") == n.has("percent")) {
        n.fail("expected exactly one of \"exact\" and \"percent\"");
    }
    if (n.has("percent")) {
        const auto percent = n["percent"].integer<std::uint16_t>();
        // A percentage with this bit set would read back as an exact length.
        if ((percent & record::lineSpacingExact) != 0) {
            n["percent"].fail("is above 32767");
        }
        return percent;
    }
    // Reading as int16 caps the length at 32767 twips, and refusing negative values keeps the sign
    // bit clear, so the length cannot run into the flag it is combined with. {"exact": 12} gives
    // the flag plus 240.
    const auto twips = n["exact"].twips<std::int16_t>();
    if (twips < 0) {
        n["exact"].fail("is negative");
    }
    return static_cast<std::uint16_t>(record::lineSpacingExact | static_cast<std::uint16_t>(twips));
}

// T is the type of the stored field and sets the range that is checked; the kind selects the JSON
// form that is expected.
template <typename T>
T readValue(const Node& n, [[maybe_unused]] ValueKind kind) {
    if constexpr (std::is_same_v<T, bool>) {
        return n.boolean();
    } else {
        switch (kind) {
            case ValueKind::negatedTwips: {
                // Stored negated: the smallest int16 has no positive counterpart.
                const auto twips = n.twips<T>();
                if (twips == std::numeric_limits<T>::min()) {
                    n.fail("is out of range");
                }
                // 18 points are read as 360 twips and stored as -360.
                return static_cast<T>(-twips);
            }
            case ValueKind::twips:
                return n.twips<T>();
            case ValueKind::textColour:
                return static_cast<T>(n.colour(ColourField::text));
            case ValueKind::backColour:
                return static_cast<T>(n.colour(ColourField::background));
            case ValueKind::lineSpacing:
                return static_cast<T>(readLineSpacing(n));
            case ValueKind::borderFlagSet: {
                const std::uint32_t bits = n.flags(borderFlags());
                // The cast below would drop such a bit silently.
                if (bits > 0xFFFF) {
                    n.fail("holds a bit above bit 15");
                }
                return static_cast<T>(bits);
            }
            case ValueKind::listKind:
                return n.code<T>(listKinds());
            case ValueKind::bulletChar:
                return n.code<T>(bulletChars());
            case ValueKind::verticalAlign:
                return n.code<T>(verticalAlignments());
            default:
                return n.integer<T>();
        }
    }
}

// Reads each attribute of `fields` whose key the object has.
template <typename Owner, typename... Ts>
void getFields(const Node& n, Owner& owner, const std::tuple<ModelField<Owner, Ts>...>& fields) {
    forEachField(fields, [&](const auto& f) {
        using T = typename std::remove_cvref_t<decltype(owner.*f.member)>::value_type;
        // A key that is absent leaves the attribute unset, which is different from a given 0 or
        // false.
        if (const std::string_view key = keyName(f.field); n.has(key)) {
            owner.*f.member = readValue<T>(n[key], f.field.kind);
        }
    });
}

template <typename Owner, typename... Ts>
void addKeys(std::vector<std::string_view>& keys,
             const std::tuple<ModelField<Owner, Ts>...>& fields) {
    // The list holds views, so the text behind the keys has to outlive it.
    forEachField(fields, [&](const auto& f) { keys.push_back(keyName(f.field)); });
}

CharacterAttributes readCharacter(const Node& n) {
    std::vector<std::string_view> keys{keyName(fontField)};
    addKeys(keys, characterFields);
    // Checked before the reads so that has and the key access work on an object.
    n.expectObject(keys);
    CharacterAttributes c;
    if (const std::string_view key = keyName(fontField); n.has(key)) {
        c.font = n[key].string();
    }
    getFields(n, c, characterFields);
    return c;
}

ListAttributes readList(const Node& n) {
    std::vector<std::string_view> keys;
    addKeys(keys, listFields);
    n.expectObject(keys);
    ListAttributes l;
    getFields(n, l, listFields);
    return l;
}

ParagraphAttributes readParagraph(const Node& n) {
    const std::string_view alignKey = keyName(alignField);
    const std::string_view flagsKey = keyName(paraFlagsField);
    const std::string_view listKey = objectKeyOf(listFields);
    std::vector<std::string_view> keys{alignKey, flagsKey, listKey};
    // The accepted keys come from paragraphFields, while the values are read through the spacing
    // and border tables. A new field must be in paragraphFields and in one of those two: missing
    // from the first it is refused as unknown, missing from the others it is accepted but not
    // stored.
    addKeys(keys, paragraphFields);
    n.expectObject(keys);
    ParagraphAttributes p;
    if (n.has(alignKey)) {
        p.alignment = n[alignKey].code<std::uint16_t>(alignments());
        // Alignment may be given as a number, so the uint16 range alone is not enough; a code with
        // bits outside the alignment mask is refused.
        if ((*p.alignment & ~record::paraflag::alignMask) != 0) {
            n[alignKey].fail("is not an alignment");
        }
    }
    getFields(n, p, paragraphSpacingFields);
    if (n.has(flagsKey)) {
        const std::uint32_t bits = n[flagsKey].flags(paragraphFlags());
        // Alignment bits are not accepted among the flags, because alignment has its own key. A
        // hex bit such as "0x4000" lies outside the mask and fails here.
        if ((bits & ~std::uint32_t{format::otherParaFlags}) != 0) {
            n[flagsKey].fail(
                message("holds a bit above bit 13 (alignment is ", keyText(alignKey), ")"));
        }
        p.flags = static_cast<std::uint16_t>(bits);
    }
    getFields(n, p, paragraphBorderFields);
    if (n.has(listKey)) {
        p.list = readList(n[listKey]);
    }
    return p;
}

// A payload value in the field's width.
std::uint32_t readPayloadValue(const Node& n, const format::TablePayloadField& field) {
    // The width selects the type whose limits apply: a plain number of 300 passes in a 2-byte
    // field and fails in a 1-byte one. The result is widened to 32 bits whatever the width.
    switch (field.width) {
        case 1:
            return readValue<std::uint8_t>(n, field.kind);
        case 2:
            return readValue<std::uint16_t>(n, field.kind);
        default:
            return readValue<std::uint32_t>(n, field.kind);
    }
}

TableAttributes readTable(const Node& n) {
    std::vector<std::string_view> keys;
    for (const format::TablePayloadField& field : format::tablePayloadFields) {
        keys.emplace_back(field.key);
    }
    n.expectObject(keys);
    TableAttributes t;
    for (std::size_t row = 0; row < t.fields.size(); ++row) {
        const format::TablePayloadField& field = format::tablePayloadFields[row];
        if (!n.has(field.key)) {
            continue;
        }
        if (!field.perSide) {
            t.fields[row][0] = readPayloadValue(n[field.key], field);
            continue;
        }
        // Sides can be given in part; those without a key stay unset, and an empty object leaves
        // all of them unset.
        const Node sides = n[field.key];
        sides.expectObject({sideNames.begin(), sideNames.end()});
        for (std::size_t side = 0; side < sideCount; ++side) {
            if (sides.has(sideNames[side])) {
                t.fields[row][side] = readPayloadValue(sides[sideNames[side]], field);
            }
        }
    }
    return t;
}

std::vector<std::byte> readHex(const Node& n) {
    const std::string text = n.string();
    // Checked first so that the loop below can take two characters at a time. An empty text gives
    // no bytes.
    if (text.size() % 2 != 0) {
        n.fail("expected pairs of hex digits");
    }
    std::vector<std::byte> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        for (const char c : text.substr(i, 2)) {
            // Upper-case digits are folded to lower case, and the position in the digit string is
            // the value of the digit: "2F" gives 2 * 16 + 15 = 47.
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
    n.expectObject({format::blockIdField.key, format::valueField.key, format::unitField.key,
                    format::codeField.key, format::tablePayloadKey, format::blockBytesKey});
    if (!n.has(format::blockIdField.key)) {
        n.fail(message("has no ", keyText(format::blockIdField.key)));
    }
    Extension e;
    // The id is read first because the table of keyword codes below depends on it.
    e.id = n[format::blockIdField.key].code<std::uint32_t>(extensionIds());
    // Only the three keys that exclude each other are counted. The unit and the table payload go
    // along with one of them and are checked separately.
    const int shapes = int{n.has(format::valueField.key)} + int{n.has(format::codeField.key)} +
                       int{n.has(format::blockBytesKey)};
    if (shapes != 1) {
        n.fail(message("expected exactly one of ", keyText(format::valueField.key), ", ",
                       keyText(format::codeField.key), " and ", keyText(format::blockBytesKey)));
    }
    if (n.has(format::valueField.key)) {
        if (!n.has(format::unitField.key)) {
            n.fail(message("a value block needs a ", keyText(format::unitField.key)));
        }
        e.shape = Extension::Shape::value;
        e.value = n[format::valueField.key].integer<std::int32_t>();
        e.unit = n[format::unitField.key].code<std::uint32_t>(valueUnits());
    } else if (n.has(format::unitField.key)) {
        n.fail(message("only a value block has a ", keyText(format::unitField.key)));
    }
    // A code alone makes a keyword block. A table payload beside it turns the shape into a table
    // while the code stays set.
    if (n.has(format::codeField.key)) {
        e.shape = Extension::Shape::keyword;
        e.code = n[format::codeField.key].code<std::uint32_t>(keywordCodes(e.id));
        if (n.has(format::tablePayloadKey)) {
            if (e.id != ext::display) {
                n.fail(message("only a display block has a ", keyText(format::tablePayloadKey)));
            }
            e.shape = Extension::Shape::table;
            e.table = readTable(n[format::tablePayloadKey]);
        }
    } else if (n.has(format::tablePayloadKey)) {
        // Reached when the payload key comes with a value or with raw bytes, neither of which can
        // carry it.
        n.fail(message("a ", keyText(format::tablePayloadKey),
                       " belongs to a display block with a ", keyText(format::codeField.key)));
    }
    if (n.has(format::blockBytesKey)) {
        e.shape = Extension::Shape::raw;
        e.bytes = readHex(n[format::blockBytesKey]);
    }
    return e;
}

StyleRecord readRecord(const Node& n) {
    const std::string_view kindKey = keyName(kindField);
    const std::string_view characterKey = objectKeyOf(characterFields);
    const std::string_view paragraphKey = objectKeyOf(paragraphFields);
    // The parent key is accepted here but not read; resolveParents handles it once the names of
    // all records are known.
    n.expectObject(
        {"name", kindKey, keyName(parentField), characterKey, paragraphKey, "extensions"});
    if (!n.has("name")) {
        n.fail("has no \"name\"");
    }
    StyleRecord r;
    r.name = n["name"].string();
    // A record without a kind is a paragraph style.
    r.kind = n.has(kindKey) ? n[kindKey].code<std::uint16_t>(styleKinds())
                            : std::uint16_t{record::paragraphStyle};
    if (n.has(characterKey)) {
        r.character = readCharacter(n[characterKey]);
    }
    if (n.has(paragraphKey)) {
        r.paragraph = readParagraph(n[paragraphKey]);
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
    // Needs `out` to hold one record for each element of `records`, in the same order, because
    // both are reached by the same index.
    const std::string_view parentKey = keyName(parentField);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Node record = records[i];
        if (!record.has(parentKey)) {
            continue;
        }
        const Node parent = record[parentKey];
        // A number is taken as the position itself and only has to fit int16.
        if (!parent.isString()) {
            out[i].parent = parent.integer<std::int16_t>();
            continue;
        }
        const std::string name = parent.string();
        // The search covers all records, so a parent may come after its child in the array.
        const auto found = std::ranges::find(out, name, &StyleRecord::name);
        if (found == out.end()) {
            parent.fail("no record is named \"" + name + "\"");
        }
        // Counted from 1 because 0 stands for no parent: the first record gets 1.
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
    j[keyName(kindField)] = nameOrCode(styleKinds(), r.kind);
    // The parent is written as its position, not its name, so records that share a name stay
    // distinct.
    if (r.parent != 0) {
        j[keyName(parentField)] = r.parent;
    }
    j[objectKeyOf(characterFields)] = characterJson(r.character);
    j[objectKeyOf(paragraphFields)] = paragraphJson(r.paragraph);
    // Written even when there are no extensions, as an empty array, which readRecord accepts.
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
    // Each inner pair begins with a string, which makes the JSON library build an object here and
    // not an array of arrays.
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
    // Every Node below refers into this value, so it has to live until the records are read.
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& error) {
        std::string what = error.what();
        // The library starts its messages with a bracketed tag such as
        // "[json.exception.parse_error.101] "; it is cut off and the part that gives line and
        // column is kept.
        if (const auto end = what.find("] ");
            what.starts_with("[json.exception") && end != std::string::npos) {
            what.erase(0, end + 2);
        }
        throw ToolError("not valid JSON: " + what);
    }
    const Node document(json, "");
    const bool bare = json.is_array();
    // Optional because a Node cannot be assigned: emplace constructs it once the layout is known.
    // It stays empty for a bare array.
    std::optional<Node> input;
    if (!bare) {
        // Version 1 holds the records of one input at the top, version 2 a list of inputs.
        const bool listed = json.is_object() && json.contains("inputs");
        if (listed) {
            document.expectObject({"schema", "version", "inputs"});
        } else {
            // "source" and "blockSize" are accepted so that a written document can be read back,
            // but their values are not used.
            document.expectObject({"schema", "version", "source", "blockSize", "records"});
        }
        // Schema and version are both optional; they are checked only when given.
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
            // Tested before "records", so that a failed input reports its own error and not a
            // missing key.
            if (input->has("error")) {
                input->fail("is an input that failed: " + (*input)["error"].string());
            }
        } else {
            // The copy keeps the empty path, so messages about this level speak of the document.
            input.emplace(document);
        }
        if (!input->has("records")) {
            input->fail("has no \"records\"");
        }
    }
    // A bare array gets the path "records", so its messages read like those for a version 1
    // document, such as records[3].name. In a version 2 document the same place is
    // inputs[0].records[3].name.
    const Node records = bare ? Node(json, "records") : (*input)["records"];
    records.expectArray();
    std::vector<StyleRecord> out;
    for (std::size_t i = 0; i < records.size(); ++i) {
        out.push_back(readRecord(records[i]));
    }
    // Has to follow the loop, since a parent's name is looked up among the finished records.
    resolveParents(records, out);
    return out;
}

std::string jsonText(const Json& json) {
    // With `replace`, bytes that are not valid UTF-8 come out as the replacement character; the
    // default would throw. The `false` leaves characters beyond ASCII as they are instead of
    // escaping them.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace telvo::tool
