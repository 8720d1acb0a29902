/*
 * Renders the result block of an import as indented JSON, either whole or as one text per record.
 * decodeResult first splits the block into records and throws std::runtime_error when the
 * structure is broken, so the functions here start from decoded records. The format tables decide
 * which fields are shown, while a Coverage for each fixed part and each extension block marks the
 * bytes that were read. Its others() has to run after the last take, and it lists the non-zero
 * bytes that no field named, so data outside the tables still shows. Keys keep their insertion
 * order, so reordering table rows or assignments changes the text.
 */
#include "result_json.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "base/utf8.h"
#include "hostformat/byte_order.h"
#include "hostformat/exchange_block.h"
#include "hostformat/format_description.h"
#include "result_block.h"

namespace telvo::test {
namespace {

using namespace hostformat;
using Json = nlohmann::ordered_json;

// Keeps only the lowest `digits` hex digits and pads with zeros: hex(0x1AB, 2) gives 0xab and
// hex(5, 4) gives 0x0005. More than 16 digits would shift a 64-bit value by 64 or more, which is
// undefined.
std::string hex(std::uint64_t value, int digits) {
    static constexpr std::string_view figures = "0123456789abcdef";
    std::string text = "0x";
    for (int i = digits - 1; i >= 0; --i) {
        text.push_back(figures[(value >> (4 * i)) & 0xF]);
    }
    return text;
}

std::string hexBytes(std::span<const std::byte> bytes) {
    std::string text;
    for (std::byte b : bytes) {
        text += hex(std::to_integer<unsigned>(b), 2).substr(2);
    }
    return text;
}

bool allZero(std::span<const std::byte> bytes) {
    for (std::byte b : bytes) {
        if (b != std::byte{0}) {
            return false;
        }
    }
    // An empty run counts as zero; the text functions rely on this for an area that is filled to
    // its last byte.
    return true;
}

// An 8-bit text area: the bytes up to the first 0, others than printable ASCII as \xNN; the
// whole area in hex when anything follows that 0.
Json ansiText(std::span<const std::byte> area) {
    std::size_t end = 0;
    while (end < area.size() && area[end] != std::byte{0}) {
        ++end;
    }
    // Hex keeps what a cut at the first 0 would lose: 41 00 00 gives "A", but 41 00 42 gives
    // "hex:410042".
    if (!allZero(area.subspan(end))) {
        return "hex:" + hexBytes(area);
    }
    std::string text;
    for (std::byte b : area.first(end)) {
        const auto c = std::to_integer<unsigned>(b);
        // The backslash is escaped too, as \x5c, so a backslash in the result can only begin an
        // escape.
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            text.push_back(static_cast<char>(c));
        } else {
            text += "\\x" + hex(c, 2).substr(2);
        }
    }
    return text;
}

// A UTF-16 area the same way, as UTF-8 (JSON escapes what is not ASCII).
Json wideText(std::span<const std::byte> area) {
    std::u16string units;
    std::size_t end = 0;
    // An odd last byte is never loaded as half a unit. `end` stops on it, and the zero check below
    // then turns the area to hex if that byte is not 0.
    for (; end + 1 < area.size(); end += 2) {
        const auto unit = loadLe<std::uint16_t>(area.data() + end);
        if (unit == 0) {
            break;
        }
        units.push_back(static_cast<char16_t>(unit));
    }
    if (!allZero(area.subspan(std::min(end, area.size())))) {
        return "hex:" + hexBytes(area);
    }
    std::string text;
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            // Joins a surrogate pair and steps over its second half: D83D DE00 gives 0x10000 +
            // (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00u);
        } else if (c >= 0xD800 && c < 0xE000) {
            // A surrogate without its partner has no valid UTF-8 form, and dump throws on invalid
            // UTF-8 by default, so it is spelled out as text.
            text += "\\u" + hex(c, 4).substr(2);
            continue;
        }
        appendUtf8(text, static_cast<char32_t>(c));
    }
    return text;
}

// Marks the bytes a field covers, so that the bytes no field names can be listed.
class Coverage {
  public:
    // Holds a view, not a copy: the bytes must outlive this object.
    explicit Coverage(std::span<const std::byte> bytes) : bytes_(bytes), named_(bytes.size()) {}

    template <std::integral T>
    T take(Field<T> field) {
        mark(field.offset, field.width);
        return read(bytes_.data(), field);
    }
    std::span<const std::byte> take(Area area) {
        mark(area.offset, area.size);
        return bytes_.subspan(area.offset, area.size);
    }

    // The bytes outside every named field that are not 0, by their offset.
    Json others() const {
        // Starts as an object so that a fully covered run prints {} and not null.
        Json list = Json::object();
        for (std::size_t i = 0; i < bytes_.size(); ++i) {
            if (!named_[i] && bytes_[i] != std::byte{0}) {
                list[std::to_string(i)] = hex(std::to_integer<unsigned>(bytes_[i]), 2);
            }
        }
        return list;
    }

  private:
    // Nothing here checks bounds, so each field taken must lie wholly inside the bytes.
    void mark(std::size_t offset, std::size_t size) {
        for (std::size_t i = offset; i < offset + size; ++i) {
            named_[i] = true;
        }
    }
    std::span<const std::byte> bytes_;
    std::vector<bool> named_;
};

// A field of the fixed part as its little-endian number, sign-extended when it is signed.
std::int64_t fieldNumber(std::span<const std::byte> bytes, const format::RecordField& field) {
    // With width 2, the bytes FE FF load as 0xFFFE, which is -2 for a signed field and 65534 for
    // an unsigned one.
    const std::uint64_t value = loadLeRun(bytes.data() + field.offset, field.width);
    return field.isSigned ? signExtend(value, field.width) : static_cast<std::int64_t>(value);
}

// Bit sets, codes and colours in hex, text as text, the rest as numbers.
Json fieldValue(std::span<const std::byte> area, std::int64_t number,
                const format::RecordField& field) {
    using format::ValueKind;
    switch (field.kind) {
        case ValueKind::ansiText:
            return ansiText(area);
        case ValueKind::utf16Text:
            return wideText(area);
        case ValueKind::bytes:
            return allZero(area) ? "" : hexBytes(area);
        case ValueKind::textColour:
        case ValueKind::backColour:
        case ValueKind::alignment:
        case ValueKind::paraFlagSet:
        case ValueKind::lineSpacing:
        case ValueKind::borderFlagSet:
        case ValueKind::bulletChar:
        case ValueKind::maskBits:
            // Two digits per byte cut off the sign extension again: -2 in a field of 2 bytes shows
            // as 0xfffe.
            return hex(static_cast<std::uint64_t>(number), static_cast<int>(2 * field.width));
        default:
            return number;
    }
}

Json fixedFields(const FixedPart& fixed) {
    Coverage c(fixed.bytes());
    Json f;
    const format::RecordField* previous = nullptr;
    for (const format::RecordField& field : format::recordFields) {
        // The rows that split one field's bits show as that one field.
        if (previous != nullptr && previous->offset == field.offset) {
            // Only the last row kept is compared, so rows that share an offset must be neighbours
            // in the table. The first of them supplies the name, width and kind.
            continue;
        }
        previous = &field;
        const auto area = c.take(Area{field.offset, field.width});
        // A number is loaded from at most 8 bytes. Wider areas pass 0, which the text and bytes
        // kinds ignore.
        const std::int64_t number = field.width <= 8 ? fieldNumber(fixed.bytes(), field) : 0;
        f[std::string(field.name)] = fieldValue(area, number, field);
    }
    f["otherBytes"] = c.others();
    return f;
}

// A field's number in hex when it holds a colour, as it is otherwise.
template <std::integral T>
Json blockNumber(T value, std::size_t width, format::ValueKind kind) {
    if (kind == format::ValueKind::backColour) {
        return hex(value, static_cast<int>(2 * width));
    }
    return value;
}

constexpr bool allWords(std::span<const format::BlockField> fields) {
    return std::ranges::all_of(fields, [](const format::BlockField& f) { return f.width == 4; });
}
// blockField chooses its type by sign alone and ignores the width, so a narrower row would
// silently take in its neighbour's bytes. This stops the build instead.
static_assert(allWords(format::blockHeadFields) && allWords(format::valueBlockFields) &&
              allWords(format::keywordBlockFields));

// Every field of an extension block's head and shapes is 32 bits wide.
Json blockField(Coverage& c, const format::BlockField& field) {
    if (field.isSigned) {
        return c.take(Field<std::int32_t>{field.offset});
    }
    return c.take(Field<std::uint32_t>{field.offset});
}

template <std::size_t N>
void putBlockFields(Json& b, Coverage& c, const std::array<format::BlockField, N>& fields) {
    for (const format::BlockField& field : fields) {
        b[std::string(field.name)] = blockField(c, field);
    }
}

Json payloadValue(Coverage& c, const format::TablePayloadField& field, std::size_t side) {
    const std::size_t offset = format::sideOffset(field, side);
    switch (field.width) {
        case 1:
            return blockNumber(c.take(Field<std::uint8_t>{offset}), field.width, field.kind);
        case 2:
            return blockNumber(c.take(Field<std::uint16_t>{offset}), field.width, field.kind);
        default:
            return blockNumber(c.take(Field<std::uint32_t>{offset}), field.width, field.kind);
    }
}

// Marks in the caller's Coverage, so that otherBytes of the block leaves out the table's bytes as
// well as the head's.
Json tableFields(Coverage& c) {
    Json t;
    for (const format::TablePayloadField& field : format::tablePayloadFields) {
        if (!field.perSide) {
            t[std::string(field.name)] = payloadValue(c, field, 0);
            continue;
        }
        Json sides = Json::array();
        for (std::size_t side = 0; side < format::sideCount; ++side) {
            sides.push_back(payloadValue(c, field, side));
        }
        t[std::string(field.name)] = sides;
    }
    t["mask"] = hex(c.take(extblock::table::mask), 8);
    return t;
}

Json blockFields(const ExtensionBlock& block) {
    Coverage c(block.bytes);
    Json b;
    putBlockFields(b, c, format::blockHeadFields);
    // The size alone picks the shape; the id plays no part. Any size other than a value block's is
    // read with the keyword fields, and only the table size adds the payload after them.
    if (block.size == extblock::value::size) {
        putBlockFields(b, c, format::valueBlockFields);
    } else {
        putBlockFields(b, c, format::keywordBlockFields);
        if (block.size == extblock::table::size) {
            b["table"] = tableFields(c);
        }
    }
    b["otherBytes"] = c.others();
    return b;
}

std::string_view kindName(std::uint16_t kind) {
    for (const format::Named& named : format::styleKinds) {
        if (named.code == kind) {
            return named.name;
        }
    }
    return "unknown";
}

Json recordEntry(const DecodedRecord& r) {
    Json entry;
    // wideText loads little-endian units from bytes, so viewing the char16_t units this way needs
    // a processor that stores the low byte first.
    entry["name"] = wideText(std::as_bytes(std::span(r.wideName.data(), r.wideName.size())));
    entry["kind"] = kindName(r.fixed.get(record::styleKind));
    entry["fixed"] = fixedFields(r.fixed);
    Json blocks = Json::array();
    for (const ExtensionBlock& b : r.blocks) {
        blocks.push_back(blockFields(b));
    }
    entry["blocks"] = blocks;
    return entry;
}

}  // namespace

std::string resultJson(std::span<const std::byte> block) {
    const DecodedResult result = decodeResult(block);
    Json json;
    json["blockSize"] = result.blockSize;
    json["firstRecordOffset"] = result.firstRecordOffset;
    json["fixed100"] = result.fixed100;
    json["recordCount"] = result.records.size();
    // An explicit array prints [] for a result without records, where a default Json would print
    // null.
    Json records = Json::array();
    for (const DecodedRecord& r : result.records) {
        records.push_back(recordEntry(r));
    }
    json["records"] = records;
    return json.dump(2, ' ', true) + "\n";
}

std::vector<std::string> recordJsons(std::span<const std::byte> block) {
    std::vector<std::string> texts;
    // Naming the member directly keeps the whole temporary DecodedResult alive until the loop
    // ends.
    for (const DecodedRecord& r : decodeResult(block).records) {
        // The same entry as in resultJson, but indented from the left margin and without a final
        // newline.
        texts.push_back(recordEntry(r).dump(2, ' ', true));
    }
    return texts;
}

}  // namespace telvo::test
