/*
 * Decodes bytes into the style model, either a whole result block or a single extension block. For
 * a result block the layout code first walks everything and yields spans; the readers then follow
 * those spans and do no bounds checks of their own, so the walk has to come first. A mask bit
 * decides whether an attribute is given, whatever value its field holds.
 */
#include "record_view.h"

#include <string>

#include "block_layout.h"
#include "errors.h"
#include "hostformat/byte_order.h"
#include "hostformat/style_record.h"
#include "model_fields.h"
#include "text_codec.h"

namespace telvo::tool {
namespace {

namespace hf = hostformat;
namespace record = hf::record;
namespace ext = hf::extblock;
namespace format = hf::format;

using Fixed = hf::FixedPart;

// The face is taken from the Windows-1252 area alone. With its mask bit clear it stays unset, even
// if the area holds text.
CharacterAttributes readCharacter(const Fixed& fixed) {
    CharacterAttributes c;
    if ((fixed.get(record::charMask) & record::charbit::fontName) != 0) {
        c.font = ansiFaceName(fixed.area(record::fontNameA));
    }
    readFields(fixed, c, characterFields);
    return c;
}

// Splits the shared flags word into alignment and the remaining flags, each under its own mask
// bit. A set bit over a part that is 0 gives the value 0, which differs from an attribute that is
// not given.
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
    readFields(fixed, p, paragraphFields);
    readFields(fixed, p.list, listFields);
    return p;
}

// The block must have the full table size. Values without a mask bit are passed over, so the
// default paddings that packing writes do not come back as given ones.
TableAttributes readTable(const std::byte* block) {
    const std::uint32_t mask = hf::read(block, ext::table::mask);
    TableAttributes t;
    for (std::size_t row = 0; row < format::tablePayloadFields.size(); ++row) {
        const format::TablePayloadField& field = format::tablePayloadFields[row];
        for (std::size_t side = 0; side < format::sideCountOf(field); ++side) {
            if ((mask & format::sideBit(field, side)) != 0) {
                t.fields[row][side] = payloadValue(block, field, side);
            }
        }
    }
    return t;
}

// The size picks the shape; the id matters only for a table, so a block of table size with another
// id is not read as one. The caller guarantees that `size` bytes are there and that they cover at
// least the size and id, or the raw range below would run backwards.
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
        // Keeps what follows the id, byte for byte, so that packing can write the same block
        // again.
        e.shape = Extension::Shape::raw;
        e.bytes.assign(block + ext::extId.end(), block + size);
    }
    return e;
}

StyleRecord readRecord(std::span<const std::byte> block, const formatsupport::RecordSpan& span) {
    const std::byte* base = block.data() + span.offset;
    const Fixed fixed(
        std::span<const std::byte, record::fixedPartSize>(base, record::fixedPartSize));
    StyleRecord r;
    r.name = utf16ToUtf8(span.name);
    r.kind = fixed.get(record::styleKind);
    r.parent = fixed.get(record::parentIndex);
    r.character = readCharacter(fixed);
    r.paragraph = readParagraph(fixed);
    for (const formatsupport::BlockSpan& b : span.blocks) {
        // Block offsets count from the record, record offsets from the result block: a block at
        // 300 in a record at 100 starts at byte 400.
        r.extensions.push_back(readExtension(base + b.offset, b.size));
    }
    return r;
}

}  // namespace

DecodedResult decodeResultBlock(std::span<const std::byte> block) {
    formatsupport::ResultLayout layout;
    try {
        // Done in full before any record is read, so a bad layout raises an error rather than
        // giving part of the records.
        layout = formatsupport::walkResultBlock(block);
    } catch (const formatsupport::LayoutError& error) {
        throw ToolError(std::string("not a valid result block: ") + error.what());
    }
    DecodedResult result;
    result.header.blockSize = layout.blockSize;
    result.header.recordCount = layout.recordCount;
    for (const formatsupport::RecordSpan& span : layout.records) {
        result.records.push_back(readRecord(block, span));
        // Pushed together with the record, so both lists share their indices.
        result.recordOffsets.push_back(span.offset);
    }
    return result;
}

Extension decodeExtension(std::span<const std::byte> block) {
    // The length test comes first, because the size field can be read only if its bytes are there.
    // As the span's size must equal that field, the cast to 32 bits below loses nothing.
    if (block.size() < ext::extId.end() || hf::read(block.data(), ext::extSize) != block.size()) {
        throw ToolError("an extension block of " + std::to_string(block.size()) +
                        " bytes whose size field does not say so");
    }
    return readExtension(block.data(), static_cast<std::uint32_t>(block.size()));
}

}  // namespace telvo::tool
