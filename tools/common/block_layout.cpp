/*
 * Reads result blocks into a layout of offsets and names, and builds records and host blocks as
 * bytes. walkResultBlock checks the header, cuts the block into records by their recordSize and
 * hands each one to walkRecord, which checks the name and the extension blocks. In the other
 * direction assembleRecord makes single records and buildHostBlock puts finished records behind a
 * header, sections, entries and a table header. Every check ends in fail, which throws
 * LayoutError, so a caller gets a complete result or none.
 */
#include "block_layout.h"

#include <algorithm>
#include <limits>

#include "hostformat/byte_order.h"
#include "hostformat/extension_blocks.h"

namespace telvo::formatsupport {
namespace {

namespace hf = hostformat;
namespace record = hf::record;
namespace ext = hf::extblock;

// Because it never returns, the fault cases of the switch in walkRecord need no break, and code
// after a failed check is not reached.
[[noreturn]] void fail(const std::string& what) {
    throw LayoutError(what);
}

// Records are counted from 1 in messages; the offset is from the start of the result block.
std::string recordLabel(std::size_t index, std::size_t offset) {
    return "record " + std::to_string(index + 1) + " (at byte " + std::to_string(offset) + ")";
}

void append(Bytes& out, std::span<const std::byte> bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// Units are stored low byte first. The position is kept as an offset because resize may move the
// bytes.
void appendUtf16(Bytes& out, std::u16string_view text) {
    for (const char16_t unit : text) {
        const std::size_t at = out.size();
        out.resize(at + 2);
        hf::storeLe(out.data() + at, static_cast<std::uint16_t>(unit));
    }
}

// The name, then the extension blocks up to the record's end.
RecordSpan walkRecord(std::span<const std::byte> bytes, const std::string& label) {
    // The caller must pass at least fixedPartSize bytes, cut to this record: the name check below
    // subtracts that size, and the difference would wrap round on a shorter span.
    RecordSpan r;
    r.size = static_cast<std::uint32_t>(bytes.size());
    const std::size_t nameLength = hf::read(bytes.data(), record::nameLength);
    // A length of 2 is an empty name, its 0 unit alone.
    if (nameLength < 2 || nameLength % 2 != 0) {
        fail(label + ": nameLength " + std::to_string(nameLength) +
             " is not an even count of at least 2 bytes");
    }
    if (nameLength > bytes.size() - record::fixedPartSize) {
        fail(label + ": its name reaches past recordSize");
    }
    // Goes over the units before the last one: with nameLength 8 the units 0 to 2 must not be 0,
    // and unit 3, checked after the loop, must be.
    for (std::size_t i = 0; i + 1 < nameLength / 2; ++i) {
        const auto unit = hf::loadLe<std::uint16_t>(bytes.data() + record::nameOffset + 2 * i);
        if (unit == 0) {
            fail(label + ": its name holds a 0 unit before its end");
        }
        r.name.push_back(static_cast<char16_t>(unit));
    }
    if (hf::loadLe<std::uint16_t>(bytes.data() + record::nameOffset + nameLength - 2) != 0) {
        fail(label + ": its name does not end in a 0 unit");
    }
    const std::size_t first = record::fixedPartSize + nameLength;
    const auto blocks = bytes.subspan(first);
    hf::forEachExtensionBlock(blocks, [&](const hf::ExtensionBlockHead& head) {
        // head.offset counts from the first extension block, the stored offset from the start of
        // the record. With the fixed part of 274 bytes and nameLength 8, the first block lies at
        // 282.
        const std::size_t at = first + head.offset;
        switch (head.fault) {
            case hf::BlockFault::noRoomForHead:
                fail(label + ": an extension block at byte " + std::to_string(at) +
                     " of the record has no room for its size and id");
            case hf::BlockFault::sizeOutOfBounds:
                fail(label + ": the extension block at byte " + std::to_string(at) +
                     " of the record gives a size of " + std::to_string(head.size) + " with " +
                     std::to_string(blocks.size() - head.offset) + " bytes left");
            case hf::BlockFault::none:
                break;
        }
        r.blocks.push_back({at, head.size, head.id});
        return true;
    });
    return r;
}

}  // namespace

ResultLayout walkResultBlock(std::span<const std::byte> block) {
    namespace header = hf::resultheader;
    // Must come before the header fields are read, as those reads do not look at the span's
    // length.
    if (block.size() < header::size) {
        fail("it has " + std::to_string(block.size()) + " bytes, fewer than the 16 of its header");
    }
    ResultLayout result;
    result.blockSize = hf::read(block.data(), header::blockSize);
    result.recordCount = hf::read(block.data(), header::recordCount);
    const std::uint32_t first = hf::read(block.data(), header::firstRecordOffset);
    const std::uint32_t fixed100 = hf::read(block.data(), header::fixed100);
    if (first != header::size || fixed100 != header::fixed100Value) {
        fail("its header holds " + std::to_string(first) + " and " + std::to_string(fixed100) +
             " where a result block has 16 and 100 (a host block is read by export, not dump)");
    }
    // The lower bound matters too: the walk starts at header::size, and a smaller blockSize would
    // make the first `left` wrap round.
    if (result.blockSize < header::size || result.blockSize > block.size()) {
        fail("its blockSize " + std::to_string(result.blockSize) + " does not fit its " +
             std::to_string(block.size()) + " bytes");
    }
    const auto records = block.first(result.blockSize);
    std::size_t at = header::size;
    // A recordCount far too large needs no check of its own: each record takes at least
    // fixedPartSize bytes, so the walk runs out of bytes and fails.
    for (std::uint32_t i = 0; i < result.recordCount; ++i) {
        const std::string label = recordLabel(i, at);
        const std::size_t left = records.size() - at;
        if (left < record::fixedPartSize) {
            fail(label + " of " + std::to_string(result.recordCount) + " reaches past blockSize");
        }
        const std::uint32_t size = hf::read(records.data() + at, record::recordSize);
        // size <= left keeps `at` within the block for the next round's subtraction, and the lower
        // bound meets what walkRecord requires.
        if (size < record::fixedPartSize || size > left) {
            fail(label + ": recordSize " + std::to_string(size) + " does not fit the " +
                 std::to_string(left) + " bytes left");
        }
        // walkRecord sees the bytes of this record alone, so a name or block cannot run into the
        // next one; the record's place in the block is therefore filled in here.
        RecordSpan r = walkRecord(records.subspan(at, size), label);
        r.offset = at;
        result.records.push_back(std::move(r));
        at += size;
    }
    // Bytes left after the last record are an error. A block of 16 bytes with no records passes.
    if (at != records.size()) {
        fail("its records end at byte " + std::to_string(at) + ", blockSize says " +
             std::to_string(records.size()));
    }
    return result;
}

void checkName(std::u16string_view name) {
    // The 0 unit counts as well: 32766 units give 65534 bytes and fit, 32767 give 65536 and do
    // not.
    if (2 * (name.size() + 1) > std::numeric_limits<std::uint16_t>::max()) {
        fail("the style name is longer than a record can hold");
    }
}

Bytes assembleRecord(hf::FixedPart fixed, std::u16string_view name,
                     std::span<const std::byte> blocks) {
    // Must precede the cast of nameLength to 16 bits, which would silently drop the high bits of a
    // longer name.
    checkName(name);
    const std::size_t nameLength = 2 * (name.size() + 1);
    const std::size_t size = record::fixedPartSize + nameLength + blocks.size();
    if (size > std::numeric_limits<std::uint32_t>::max()) {
        fail("the record is too large");
    }
    // `fixed` is the function's own copy, so the caller's fixed part keeps its values and can
    // serve for further records.
    fixed.set(record::nameLength, static_cast<std::uint16_t>(nameLength));
    fixed.set(record::recordSize, static_cast<std::uint32_t>(size));
    // Laid out in a block of its final size: g++ 12 takes appends after a reserve for writes
    // past the fixed part's 274 bytes.
    Bytes out(size);
    auto at = std::ranges::copy(fixed.bytes(), out.begin()).out;
    for (const char16_t unit : name) {
        *at++ = static_cast<std::byte>(unit & 0xFF);
        *at++ = static_cast<std::byte>(unit >> 8);
    }
    // Only steps over the name's 0 unit: the vector was created with all bytes 0.
    at += 2;
    std::ranges::copy(blocks, at);
    return out;
}

void checkRecordCount(std::size_t count) {
    if (count > std::numeric_limits<std::uint16_t>::max()) {
        fail("a style table holds at most 65535 records, not " + std::to_string(count));
    }
}

Bytes buildHostBlock(const HostBlockLayout& layout, std::span<const Bytes> records) {
    namespace header = hf::hostheader;
    namespace styletable = hf::styletable;
    checkRecordCount(records.size());
    // All bytes start as 0, so entryCount and entryOffset stay 0 when the layout has no entries.
    Bytes out(header::size);
    hf::write(out.data(), header::version, layout.version);
    hf::write(out.data(), header::sectionCount, static_cast<std::uint16_t>(layout.sections.size()));
    hf::write(out.data(), header::sectionOffset, static_cast<std::uint32_t>(header::size));
    // A section is its tag, the name with a 0 unit, a 4-byte data length and the data. The tag's
    // low 16 bits hold the name's length in units without the 0 unit.
    for (const SectionLayout& s : layout.sections) {
        const std::size_t at = out.size();
        out.resize(at + hf::section::nameOffset);
        hf::write(out.data() + at, hf::section::tag,
                  (hf::section::requiredTag << 16) | static_cast<std::uint32_t>(s.name.size()));
        appendUtf16(out, s.name);
        out.resize(out.size() + 2 + 4);  // the name's 0 unit and the data length
        hf::storeLe(out.data() + out.size() - 4, static_cast<std::uint32_t>(s.dataLength));
        out.resize(out.size() + s.dataLength, s.fill);
    }
    if (!layout.entries.empty()) {
        hf::write(out.data(), header::entryCount,
                  static_cast<std::uint16_t>(layout.entries.size()));
        hf::write(out.data(), header::entryOffset, static_cast<std::uint32_t>(out.size()));
        for (const std::uint32_t variable : layout.entries) {
            const std::size_t at = out.size();
            // The fill covers the whole entry, then the length field is written over it; the other
            // bytes stay 0x33.
            out.resize(at + hf::entry::fixedSize + variable, std::byte{0x33});
            hf::write(out.data() + at, hf::entry::variableLength, variable);
        }
    }
    const std::size_t table = out.size();
    const std::size_t headerEnd =
        table + styletable::headerOffset + layout.lengthA + layout.lengthB + layout.lengthC;
    // Lengths set to less than the default would end the header before recordCount; the larger of
    // the two ends keeps the write of that field inside the vector.
    out.resize(std::max(headerEnd, table + styletable::recordCount.end()));
    hf::write(out.data() + table, styletable::lengthA, layout.lengthA);
    hf::write(out.data() + table, styletable::lengthB, layout.lengthB);
    hf::write(out.data() + table, styletable::lengthC, layout.lengthC);
    hf::write(out.data() + table, styletable::recordCount,
              static_cast<std::uint16_t>(records.size()));
    std::size_t recordsSize = 0;
    for (const Bytes& r : records) {
        append(out, r);
        recordsSize += r.size();
    }
    const std::size_t tableSize = headerEnd - table + recordsSize;
    if (tableSize > std::numeric_limits<std::uint32_t>::max()) {
        fail("the style table is too large");
    }
    // A tableSize given in the layout is written as it is, so a block can state a size other than
    // its real one.
    hf::write(out.data() + table, styletable::tableSize,
              layout.tableSize != 0 ? layout.tableSize : static_cast<std::uint32_t>(tableSize));
    return out;
}

}  // namespace telvo::formatsupport
