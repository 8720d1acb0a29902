#include "record_view.h"

#include <string>

#include "errors.h"
#include "hostformat/byte_order.h"
#include "hostformat/exchange_block.h"
#include "hostformat/style_record.h"
#include "text_codec.h"

namespace telvo::tool {
namespace {

namespace hf = hostformat;
namespace record = hf::record;
namespace ext = hf::extblock;

using Fixed = hf::FixedPart;

[[noreturn]] void fail(const std::string& what) {
    throw ToolError("not a valid result block: " + what);
}

std::string recordLabel(std::size_t index, std::size_t offset) {
    return "record " + std::to_string(index + 1) + " (at byte " + std::to_string(offset) + ")";
}

template <typename T, typename Field>
std::optional<T> ifMasked(const Fixed& fixed, std::uint32_t mask, std::uint32_t bit, Field field) {
    if ((mask & bit) == 0) {
        return std::nullopt;
    }
    return static_cast<T>(fixed.get(field));
}

std::string faceName(const Fixed& fixed) {
    std::string face;
    for (const std::byte b : fixed.area(record::fontNameA)) {
        if (b == std::byte{0}) {
            break;
        }
        face.push_back(static_cast<char>(b));
    }
    return utf16ToUtf8(windows1252ToUtf16(face));
}

CharacterAttributes readCharacter(const Fixed& fixed) {
    namespace bit = record::charbit;
    const std::uint32_t mask = fixed.get(record::charMask);
    CharacterAttributes c;
    if ((mask & bit::fontName) != 0) {
        c.font = faceName(fixed);
    }
    c.fontSize = ifMasked<std::int16_t>(fixed, mask, bit::fontSize, record::fontSize);
    c.weight = ifMasked<std::int16_t>(fixed, mask, bit::fontWeight, record::fontWeight);
    if ((mask & bit::italic) != 0) {
        c.italic = fixed.get(record::italic) != 0;
    }
    if ((mask & bit::underline) != 0) {
        c.underline = fixed.get(record::underline) != 0;
    }
    if ((mask & bit::strikeout) != 0) {
        c.strikeout = fixed.get(record::strikeout) != 0;
    }
    c.color = ifMasked<std::uint32_t>(fixed, mask, bit::textColor, record::textColor);
    c.background = ifMasked<std::uint32_t>(fixed, mask, bit::backColor, record::backColor);
    return c;
}

ParagraphAttributes readParagraph(const Fixed& fixed) {
    namespace bit = record::parabit;
    const std::uint32_t mask = fixed.get(record::paraMask);
    const std::uint16_t paraFlags = fixed.get(record::paraFlags);
    ParagraphAttributes p;
    if ((mask & bit::alignment) != 0) {
        p.alignment = static_cast<std::uint16_t>(paraFlags & record::paraflag::alignMask);
    }
    if ((mask & bit::paraFlags) != 0) {
        p.flags = static_cast<std::uint16_t>(paraFlags & ~record::paraflag::alignMask);
    }
    p.leftIndent = ifMasked<std::int16_t>(fixed, mask, bit::leftIndent, record::leftIndent);
    p.rightIndent = ifMasked<std::int16_t>(fixed, mask, bit::rightIndent, record::rightIndent);
    p.firstIndent = ifMasked<std::int16_t>(fixed, mask, bit::firstIndent, record::firstIndent);
    p.spaceBefore = ifMasked<std::int16_t>(fixed, mask, bit::spaceBefore, record::spaceBefore);
    p.spaceAfter = ifMasked<std::int16_t>(fixed, mask, bit::spaceAfter, record::spaceAfter);
    p.lineSpacing = ifMasked<std::uint16_t>(fixed, mask, bit::lineSpacing, record::lineSpacing);
    p.borderFlags = ifMasked<std::uint16_t>(fixed, mask, bit::borderFlags, record::borderFlags);
    p.borderWidth = ifMasked<std::uint16_t>(fixed, mask, bit::borderWidth, record::borderWidth);
    if (const std::uint16_t distance = fixed.get(record::borderDistance); distance != 0) {
        p.borderDistance = distance;
    }
    ListAttributes& l = p.list;
    l.kind = ifMasked<std::int16_t>(fixed, mask, bit::listKind, record::listKind);
    l.bullet = ifMasked<std::uint8_t>(fixed, mask, bit::bulletChar, record::bulletChar);
    l.word1 = ifMasked<std::int16_t>(fixed, mask, bit::listWord1, record::listWord1);
    l.byte1 = ifMasked<std::uint8_t>(fixed, mask, bit::listByte1, record::listByte1);
    l.word3 = ifMasked<std::int16_t>(fixed, mask, bit::listWord3, record::listWord3);
    l.word5 = ifMasked<std::int16_t>(fixed, mask, bit::listWord5, record::listWord5);
    l.word6 = ifMasked<std::int16_t>(fixed, mask, bit::listWord6, record::listWord6);
    return p;
}

TableAttributes readTable(const std::byte* block) {
    namespace table = ext::table;
    const std::uint32_t mask = hf::read(block, table::mask);
    TableAttributes t;
    for (std::size_t side = 0; side < sideCount; ++side) {
        if ((mask & table::maskbit::borderWidth(side)) != 0) {
            t.borderWidths[side] = hf::read(block, table::borderWidth(side));
        }
        if ((mask & table::maskbit::padding(side)) != 0) {
            t.paddings[side] = hf::read(block, table::padding(side));
        }
        if ((mask & table::maskbit::borderColor(side)) != 0) {
            t.borderColors[side] = hf::read(block, table::borderColor(side));
        }
    }
    if ((mask & table::maskbit::backColor) != 0) {
        t.background = hf::read(block, table::backColor);
    }
    if ((mask & table::maskbit::verticalAlign) != 0) {
        t.verticalAlign = hf::read(block, table::verticalAlign);
    }
    return t;
}

Extension readExtension(const std::byte* block, std::uint32_t size) {
    Extension e;
    e.id = hf::read(block, ext::extId);
    if (size == ext::table::size && e.id == ext::display) {
        e.shape = Extension::Shape::table;
        e.code = hf::read(block, ext::keyword::code);
        e.table = readTable(block);
    } else if (size == ext::value::size) {
        e.shape = Extension::Shape::value;
        e.unit = hf::read(block, ext::value::unit);
        e.value = hf::read(block, ext::value::value);
    } else if (size == ext::keyword::size) {
        e.shape = Extension::Shape::keyword;
        e.code = hf::read(block, ext::keyword::code);
    } else {
        e.shape = Extension::Shape::raw;
        e.bytes.assign(block + ext::extId.end(), block + size);
    }
    return e;
}

StyleRecord readRecord(std::span<const std::byte> bytes, const std::string& label) {
    const Fixed fixed(bytes.first<record::fixedPartSize>());
    const std::size_t nameLength = fixed.get(record::nameLength);
    if (nameLength < 2 || nameLength % 2 != 0) {
        fail(label + ": nameLength " + std::to_string(nameLength) +
             " is not an even count of at least 2 bytes");
    }
    if (nameLength > bytes.size() - record::fixedPartSize) {
        fail(label + ": its name reaches past recordSize");
    }
    std::u16string name;
    for (std::size_t i = 0; i + 1 < nameLength / 2; ++i) {
        const auto unit = hf::loadLe<std::uint16_t>(bytes.data() + record::nameOffset + 2 * i);
        if (unit == 0) {
            fail(label + ": its name holds a 0 unit before its end");
        }
        name.push_back(static_cast<char16_t>(unit));
    }
    if (hf::loadLe<std::uint16_t>(bytes.data() + record::nameOffset + nameLength - 2) != 0) {
        fail(label + ": its name does not end in a 0 unit");
    }

    StyleRecord r;
    r.name = utf16ToUtf8(name);
    r.kind = fixed.get(record::styleKind);
    r.parent = fixed.get(record::parentIndex);
    r.character = readCharacter(fixed);
    r.paragraph = readParagraph(fixed);

    std::size_t at = record::fixedPartSize + nameLength;
    while (at < bytes.size()) {
        const std::size_t left = bytes.size() - at;
        if (left < ext::extId.end()) {
            fail(label + ": an extension block at byte " + std::to_string(at) +
                 " of the record has no room for its size and id");
        }
        const std::uint32_t size = hf::read(bytes.data() + at, ext::extSize);
        if (size < ext::extId.end() || size > left) {
            fail(label + ": the extension block at byte " + std::to_string(at) +
                 " of the record gives a size of " + std::to_string(size) + " with " +
                 std::to_string(left) + " bytes left");
        }
        r.extensions.push_back(readExtension(bytes.data() + at, size));
        at += size;
    }
    return r;
}

}  // namespace

DecodedResult decodeResultBlock(std::span<const std::byte> block) {
    namespace header = hf::resultheader;
    if (block.size() < header::size) {
        fail("it has " + std::to_string(block.size()) + " bytes, fewer than the 16 of its header");
    }
    DecodedResult result;
    result.header.blockSize = hf::read(block.data(), header::blockSize);
    result.header.recordCount = hf::read(block.data(), header::recordCount);
    const std::uint32_t first = hf::read(block.data(), header::firstRecordOffset);
    const std::uint32_t fixed100 = hf::read(block.data(), header::fixed100);
    if (first != header::size || fixed100 != 100) {
        fail("its header holds " + std::to_string(first) + " and " + std::to_string(fixed100) +
             " where a result block has 16 and 100 (a host block is read by export, not dump)");
    }
    if (result.header.blockSize < header::size || result.header.blockSize > block.size()) {
        fail("its blockSize " + std::to_string(result.header.blockSize) + " does not fit its " +
             std::to_string(block.size()) + " bytes");
    }
    const auto records = block.first(result.header.blockSize);
    std::size_t at = header::size;
    for (std::uint32_t i = 0; i < result.header.recordCount; ++i) {
        const std::string label = recordLabel(i, at);
        const std::size_t left = records.size() - at;
        if (left < record::fixedPartSize) {
            fail(label + " of " + std::to_string(result.header.recordCount) +
                 " reaches past blockSize");
        }
        const std::uint32_t size = hf::read(records.data() + at, record::recordSize);
        if (size < record::fixedPartSize || size > left) {
            fail(label + ": recordSize " + std::to_string(size) + " does not fit the " +
                 std::to_string(left) + " bytes left");
        }
        result.records.push_back(readRecord(records.subspan(at, size), label));
        result.recordOffsets.push_back(at);
        at += size;
    }
    if (at != records.size()) {
        fail("its records end at byte " + std::to_string(at) + ", blockSize says " +
             std::to_string(records.size()));
    }
    return result;
}

Extension decodeExtension(std::span<const std::byte> block) {
    if (block.size() < ext::extId.end() || hf::read(block.data(), ext::extSize) != block.size()) {
        throw ToolError("an extension block of " + std::to_string(block.size()) +
                        " bytes whose size field does not say so");
    }
    return readExtension(block.data(), static_cast<std::uint32_t>(block.size()));
}

}  // namespace telvo::tool
