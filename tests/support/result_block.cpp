#include "result_block.h"

#include <stdexcept>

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

const ExtensionBlock* DecodedRecord::block(std::uint32_t id) const {
    for (const ExtensionBlock& b : blocks) {
        if (b.id == id) {
            return &b;
        }
    }
    return nullptr;
}

const DecodedRecord* DecodedResult::find(const std::string& name) const {
    for (const DecodedRecord& r : records) {
        if (r.name == name) {
            return &r;
        }
    }
    return nullptr;
}

DecodedResult decodeResult(std::span<const std::byte> block) {
    require(block.size() >= resultheader::size, "block shorter than its header");
    DecodedResult result;
    result.blockSize = read(block.data(), resultheader::blockSize);
    result.firstRecordOffset = read(block.data(), resultheader::firstRecordOffset);
    result.fixed100 = read(block.data(), resultheader::fixed100);
    const std::uint32_t count = read(block.data(), resultheader::recordCount);
    require(result.blockSize == block.size(), "blockSize is not the block's size");
    std::size_t at = resultheader::size;
    for (std::uint32_t i = 0; i < count; ++i) {
        require(block.size() - at >= record::fixedPartSize, "record past the block");
        const std::byte* base = block.data() + at;
        DecodedRecord r;
        r.fixed = FixedPart(
            std::span<const std::byte, record::fixedPartSize>(base, record::fixedPartSize));
        const std::uint32_t size = r.fixed.get(record::recordSize);
        r.nameLength = r.fixed.get(record::nameLength);
        require(size >= record::fixedPartSize + r.nameLength && size <= block.size() - at,
                "recordSize out of bounds");
        require(r.nameLength >= 2 && r.nameLength % 2 == 0, "bad nameLength");
        for (std::size_t u = 0; u + 1 < r.nameLength / 2u; ++u) {
            const auto unit = loadLe<std::uint16_t>(base + record::nameOffset + 2 * u);
            require(unit != 0, "0 unit inside the name");
            r.name.push_back(static_cast<char>(unit));
            r.wideName.push_back(static_cast<char16_t>(unit));
        }
        require(loadLe<std::uint16_t>(base + record::nameOffset + r.nameLength - 2) == 0,
                "name without its 0 unit");
        std::size_t b = record::fixedPartSize + r.nameLength;
        while (b < size) {
            require(size - b >= extblock::keyword::size, "block header past the record");
            ExtensionBlock e;
            e.size = read(base + b, extblock::extSize);
            e.id = read(base + b, extblock::extId);
            require(e.size >= extblock::keyword::size && e.size <= size - b, "block size");
            if (e.size == extblock::value::size) {
                e.unit = read(base + b, extblock::value::unit);
                e.value = read(base + b, extblock::value::value);
            } else {
                e.value = static_cast<std::int32_t>(read(base + b, extblock::keyword::code));
                if (e.size == extblock::table::size) {
                    e.payload.assign(base + b + extblock::table::payloadOffset, base + b + e.size);
                }
            }
            e.bytes.assign(base + b, base + b + e.size);
            r.blocks.push_back(std::move(e));
            b += r.blocks.back().size;
        }
        require(b == size, "blocks do not end at the record's end");
        result.records.push_back(std::move(r));
        at += size;
    }
    require(at == block.size(), "records do not fill the block");
    return result;
}

}  // namespace telvo::test
