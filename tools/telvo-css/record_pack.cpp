/*
 * Turns style records into the bytes of the exchange format. For each record a fixed part gets its
 * neutral values first, then the attributes given, while a mask gathers one bit for each of them;
 * the extension blocks go one after another into a buffer, and the layout code joins fixed part,
 * name and blocks. A host block is built from records packed this way, in their order. Text that
 * cannot be encoded and layout errors both leave as ToolError.
 */
#include "record_pack.h"

#include <algorithm>
#include <limits>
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

using Bytes = std::vector<std::byte>;

// The one section of a packed host block.
constexpr std::u16string_view sectionName = u"Styles";

// A table payload's paddings without a mask bit, as import leaves them: left and right 30
// twips, top and bottom 0. Sides are counted in the payload's order.
constexpr std::uint16_t defaultSidePadding = 30;
constexpr std::size_t leftSide = 0;
constexpr std::size_t rightSide = 2;

// Stores the face twice, in Windows-1252 and in UTF-16. The length is checked on the Windows-1252
// form, which has one byte for each UTF-16 unit, so the same limit bounds the wide loop, given two
// bytes of room for each character. A face of exactly the limit passes.
void writeFace(hf::FixedPart& fixed, const std::string& face) {
    const auto wide = utf8ToUtf16(face);
    if (!wide) {
        throw ToolError("the face name is not valid UTF-8");
    }
    const auto ansi = utf16ToWindows1252(*wide);
    if (!ansi) {
        throw ToolError("the face name \"" + face + "\" has a character outside Windows-1252");
    }
    const std::size_t limit = record::fontNameA.size;
    if (ansi->size() > limit) {
        throw ToolError("the face name \"" + face + "\" is longer than " + std::to_string(limit) +
                        " characters");
    }
    const auto a = fixed.area(record::fontNameA);
    std::ranges::transform(*ansi, a.begin(), [](char c) { return static_cast<std::byte>(c); });
    const auto w = fixed.area(record::fontNameW);
    for (std::size_t i = 0; i < wide->size(); ++i) {
        hf::storeLe(w.data() + 2 * i, static_cast<std::uint16_t>((*wide)[i]));
    }
}

// The mask is stored last, when the face and the other fields have added their bits. A reader
// takes a field as given by its bit, not by its value.
void writeCharacter(hf::FixedPart& fixed, const CharacterAttributes& c) {
    std::uint32_t mask = 0;
    if (c.font) {
        writeFace(fixed, *c.font);
        mask |= record::charbit::fontName;
    }
    writeFields(fixed, c, characterFields, mask);
    fixed.set(record::charMask, mask);
}

void writeParagraph(hf::FixedPart& fixed, const ParagraphAttributes& p) {
    namespace bit = record::parabit;
    std::uint32_t mask = 0;
    std::uint16_t paraFlags = 0;
    // Alignment and the other flags share one word but have a mask bit each. Each value is cut to
    // its own part of the word, so neither can change the other.
    if (p.alignment) {
        paraFlags |= static_cast<std::uint16_t>(*p.alignment & record::paraflag::alignMask);
        mask |= bit::alignment;
    }
    if (p.flags) {
        paraFlags |= static_cast<std::uint16_t>(*p.flags & ~record::paraflag::alignMask);
        mask |= bit::paraFlags;
    }
    fixed.set(record::paraFlags, paraFlags);
    writeFields(fixed, p, paragraphFields, mask);
    // Goes before the list fields: written after them, it would overwrite a kind given there.
    fixed.set(record::listKind, std::int16_t{record::noList});
    writeFields(fixed, p.list, listFields, mask);
    // Paragraph and list fields share this mask, so it is stored once both have been written.
    fixed.set(record::paraMask, mask);
}

// Fills a block that the caller has sized and zeroed; what is neither given nor defaulted here
// stays 0.
void appendTablePayload(std::byte* block, const TableAttributes& t) {
    namespace table = ext::table;
    std::uint32_t mask = 0;
    // Defaults come first so that a given value replaces them, and they set no mask bit, so a
    // reader does not take them for given ones.
    hf::write(block, table::padding(leftSide), defaultSidePadding);
    hf::write(block, table::padding(rightSide), defaultSidePadding);
    hf::write(block, table::backColor, record::noBackColor);
    for (std::size_t row = 0; row < format::tablePayloadFields.size(); ++row) {
        const format::TablePayloadField& field = format::tablePayloadFields[row];
        for (std::size_t side = 0; side < format::sideCountOf(field); ++side) {
            // `fields` is indexed by the row in `tablePayloadFields` and then by side, so the two
            // must keep the same order.
            if (const auto& value = t.fields[row][side]) {
                setPayloadValue(block, field, side, *value);
                mask |= format::sideBit(field, side);
            }
        }
    }
    hf::write(block, table::mask, mask);
}

// Works out the block's full size, grows the buffer by it, then writes the size and id and after
// them the payload of the shape. The new bytes are zero before anything is written.
void appendExtension(Bytes& out, const Extension& e) {
    std::size_t size = 0;
    switch (e.shape) {
        case Extension::Shape::value:
            size = ext::value::size;
            break;
        case Extension::Shape::keyword:
            size = ext::keyword::size;
            break;
        case Extension::Shape::table:
            size = ext::table::size;
            break;
        case Extension::Shape::raw:
            size = ext::extId.end() + e.bytes.size();
            break;
    }
    // Checked before the size is narrowed to the 32-bit size field; raw bytes are the one shape
    // whose length varies.
    if (size > std::numeric_limits<std::uint32_t>::max()) {
        throw ToolError("an extension block is too large");
    }
    const std::size_t at = out.size();
    out.resize(at + size);
    // Taken after the resize, which may move the buffer.
    std::byte* block = out.data() + at;
    hf::write(block, ext::extSize, static_cast<std::uint32_t>(size));
    hf::write(block, ext::extId, e.id);
    switch (e.shape) {
        case Extension::Shape::value:
            hf::write(block, ext::value::unit, e.unit);
            hf::write(block, ext::value::fixed3, ext::value::fixed3Value);
            hf::write(block, ext::value::value, e.value);
            break;
        case Extension::Shape::keyword:
            hf::write(block, ext::keyword::code, e.code);
            break;
        case Extension::Shape::table:
            // A table block has its code where a keyword block has it, and the payload besides.
            hf::write(block, ext::keyword::code, e.code);
            appendTablePayload(block, e.table);
            break;
        case Extension::Shape::raw:
            std::ranges::copy(e.bytes, block + ext::extId.end());
            break;
    }
}

// Runs `build`, raising its layout errors as the tool's.
template <typename Build>
auto laidOut(Build build) {
    // Both kinds of error then reach callers as one type, which packHostBlock relies on when it
    // adds the record's number.
    try {
        return build();
    } catch (const formatsupport::LayoutError& error) {
        throw ToolError(error.what());
    }
}

}  // namespace

Bytes packRecord(const StyleRecord& r) {
    const auto name = utf8ToUtf16(r.name);
    if (!name) {
        throw ToolError("the style name is not valid UTF-8");
    }
    laidOut([&] { formatsupport::checkName(*name); });
    hf::FixedPart fixed;
    fixed.set(record::styleKind, r.kind);
    fixed.set(record::parentIndex, r.parent);
    // The colour defaults must precede writeCharacter, which replaces them when a colour is given.
    fixed.set(record::textColor, record::noTextColor);
    fixed.set(record::backColor, record::noBackColor);
    writeCharacter(fixed, r.character);
    writeParagraph(fixed, r.paragraph);
    Bytes blocks;
    for (const Extension& e : r.extensions) {
        appendExtension(blocks, e);
    }
    return laidOut([&] { return formatsupport::assembleRecord(fixed, *name, blocks); });
}

Bytes packHostBlock(std::span<const StyleRecord> records, std::uint16_t formatVersion) {
    laidOut([&] { formatsupport::checkRecordCount(records.size()); });
    std::vector<Bytes> packed;
    packed.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Caught for each record so that the message can say which one failed, counted from 1: a
        // fault in the third record, Body, reads "record 3 (Body): ...".
        try {
            packed.push_back(packRecord(records[i]));
        } catch (const ToolError& error) {
            throw ToolError("record " + std::to_string(i + 1) + " (" + records[i].name +
                            "): " + error.what());
        }
    }
    formatsupport::HostBlockLayout layout;
    layout.version = formatVersion;
    layout.sections.push_back({std::u16string(sectionName), 0});
    return laidOut([&] { return formatsupport::buildHostBlock(layout, packed); });
}

}  // namespace telvo::tool
