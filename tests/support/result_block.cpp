/*
 * Turns an import result block into plain structures that tests can search by record name and
 * block id. The format library finds the records and extension blocks, and decodeResult() then
 * reads their fields by offset, raising std::runtime_error where its own stricter checks fail.
 */
#include "result_block.h"

#include <stdexcept>

#include "block_layout.h"
#include "hostformat/byte_order.h"
#include "hostformat/exchange_block.h"

namespace telvo::test {
namespace {

using namespace hostformat;

void require(bool condition, const char* what) {
    if (!condition) {
        throw std::runtime_error(what);
    }
}

}  // namespace

// Stops at the first 0 byte; a name that fills the whole area has none and is returned in full.
std::string DecodedRecord::face() const {
    std::string text;
    for (std::byte b : fixed.area(record::fontNameA)) {
        if (b == std::byte{0}) {
            break;
        }
        text.push_back(static_cast<char>(b));
    }
    return text;
}

// The first block with this id, or null. The pointer leads into the blocks vector and must not
// outlive it or a change to it.
const ExtensionBlock* DecodedRecord::block(std::uint32_t id) const {
    for (const ExtensionBlock& b : blocks) {
        if (b.id == id) {
            return &b;
        }
    }
    return nullptr;
}

// With duplicate names the first record wins.
const DecodedRecord* DecodedResult::find(const std::string& name) const {
    for (const DecodedRecord& r : records) {
        if (r.name == name) {
            return &r;
        }
    }
    return nullptr;
}

// The structure is walked by the format library that telvo-css uses too; the tests ask for
// more: a block exactly blockSize long and no extension block shorter than a keyword block.
DecodedResult decodeResult(std::span<const std::byte> block) {
    const formatsupport::ResultLayout layout = formatsupport::walkResultBlock(block);
    require(layout.blockSize == block.size(), "blockSize is not the block's size");
    DecodedResult result;
    result.blockSize = layout.blockSize;
    result.firstRecordOffset = read(block.data(), resultheader::firstRecordOffset);
    result.fixed100 = read(block.data(), resultheader::fixed100);
    for (const formatsupport::RecordSpan& span : layout.records) {
        // Record offsets count from the start of the result block, extension block offsets from
        // the start of their record.
        const std::byte* base = block.data() + span.offset;
        DecodedRecord r;
        r.fixed = FixedPart(
            std::span<const std::byte, record::fixedPartSize>(base, record::fixedPartSize));
        r.nameLength = r.fixed.get(record::nameLength);
        r.wideName = span.name;
        for (const char16_t unit : span.name) {
            // Only the low byte of each unit is kept, so U+0141 becomes 'A'; names beyond Latin-1
            // have to be compared through wideName.
            r.name.push_back(static_cast<char>(unit));
        }
        for (const formatsupport::BlockSpan& b : span.blocks) {
            require(b.size >= extblock::keyword::size, "block size");
            ExtensionBlock e;
            e.size = b.size;
            e.id = b.id;
            const std::byte* at = base + b.offset;
            // The size alone decides how a block is read: value blocks give unit and value, others
            // put their keyword code in value, and only table blocks fill payload.
            if (e.size == extblock::value::size) {
                e.unit = read(at, extblock::value::unit);
                e.value = read(at, extblock::value::value);
            } else {
                e.value = static_cast<std::int32_t>(read(at, extblock::keyword::code));
                if (e.size == extblock::table::size) {
                    e.payload.assign(at + extblock::table::payloadOffset, at + e.size);
                }
            }
            e.bytes.assign(at, at + e.size);
            r.blocks.push_back(std::move(e));
        }
        result.records.push_back(std::move(r));
    }
    return result;
}

}  // namespace telvo::test
