/*
 * Finds the style records in a block supplied by the host. HostBlock locks the block and checks
 * its header; findStyleTable then follows the entry or section chain to the style table and
 * collects the record offsets. The steps depend on lengths stored in the block, so the walk goes
 * through BoundedWalk. The offsets count from the start of bytes(), whose memory stays locked only
 * while the HostBlock lives.
 */
#include "hostformat/exchange_block.h"

#include "base/filter_error.h"
#include "hostformat/style_record.h"

namespace telvo::hostformat {
namespace {

// Reads fields of the host block at a moving position; any read that would reach past the
// block raises badInput, so nothing outside the block is ever touched.
class BoundedWalk {
  public:
    explicit BoundedWalk(std::span<const std::byte> block) : block_(block) {}

    template <std::integral T>
    T at(std::size_t position, Field<T> field) const {
        require(position, field.end());
        return read(block_.data() + position, field);
    }

    // Raises badInput unless [position, position + bytes) lies within the block. Lengths are
    // 64 bits wide, so that a 32-bit field plus the fixed bytes before it cannot wrap around
    // where size_t has 32 bits.
    void require(std::size_t position, std::uint64_t bytes) const {
        // The position is tested first: past the end, size minus position would wrap to a huge
        // number and let the second test pass.
        if (position > block_.size() || bytes > block_.size() - position) {
            raise(FilterError::badInput);
        }
    }

    // position + distance, which must not pass the end of the block.
    std::size_t advance(std::size_t position, std::uint64_t distance) const {
        require(position, distance);
        return position + static_cast<std::size_t>(distance);
    }

  private:
    std::span<const std::byte> block_;
};

std::size_t skipEntries(const BoundedWalk& walk, const HostHeader& header) {
    // The offset is taken as stored, and the first walk.at checks it. An entry with 10 variable
    // bytes spans 46.
    std::size_t position = header.entryOffset;
    for (unsigned i = 0; i < header.entryCount; ++i) {
        const std::uint32_t variable = walk.at(position, entry::variableLength);
        position = walk.advance(position, entry::fixedSize + std::uint64_t{variable});
    }
    return position;
}

std::size_t skipSections(const BoundedWalk& walk, const HostHeader& header) {
    std::size_t position = header.sectionOffset;
    for (unsigned i = 0; i < header.sectionCount; ++i) {
        const std::uint32_t tag = walk.at(position, section::tag);
        if (tag >> 16 != section::requiredTag) {
            raise(FilterError::badInput);
        }
        // The 0 unit after the name is not in the count. Tag 0x00020005 makes 6 units, so the data
        // length lies at 4 + 12 = 16; with 10 bytes of data the next section starts at 16 + 4 + 10
        // = 30.
        const std::size_t nameUnits = (tag & 0xFFFF) + std::size_t{1};
        position = walk.advance(position, section::nameOffset + 2 * nameUnits);
        const std::uint32_t dataLength = walk.at(position, Field<std::uint32_t>{0});
        position = walk.advance(position, 4 + std::uint64_t{dataLength});
    }
    return position;
}

}  // namespace

HostBlock::HostBlock(platform::GlobalHandle handle) : handle_(handle) {
    if (handle_ == nullptr) {
        raise(FilterError::badInput);
    }
    const std::size_t size = platform::globalSize(handle_);
    // With more than 14 bytes, the header reads below lie inside the block.
    if (size <= hostheader::size) {
        raise(FilterError::badInput);
    }
    const auto* data = static_cast<const std::byte*>(platform::globalLock(handle_));
    if (data == nullptr) {
        raise(FilterError::badInput);
    }
    bytes_ = {data, size};

    header_.version = read(data, hostheader::version);
    header_.sectionCount = read(data, hostheader::sectionCount);
    header_.sectionOffset = read(data, hostheader::sectionOffset);
    header_.entryCount = read(data, hostheader::entryCount);
    header_.entryOffset = read(data, hostheader::entryOffset);

    // The section fields must be valid even when the entry chain is the one followed later.
    const bool badHeader = header_.version < hostheader::lowestVersion ||
                           header_.version > hostheader::highestVersion ||
                           header_.sectionCount == 0 || header_.sectionOffset < hostheader::size;
    if (badHeader) {
        // The destructor does not run for an object whose constructor throws, so the lock is
        // undone here.
        platform::globalUnlock(handle_);
        raise(header_.version > hostheader::highestVersion ? FilterError::versionTooNew
                                                           : FilterError::badInput);
    }
}

HostBlock::~HostBlock() {
    platform::globalUnlock(handle_);
}

StyleTable findStyleTable(std::span<const std::byte> block, const HostHeader& header) {
    const BoundedWalk walk(block);
    const std::size_t table =
        header.entryCount != 0 ? skipEntries(walk, header) : skipSections(walk, header);
    StyleTable result;
    if (walk.at(table, styletable::tableSize) <= styletable::emptyTableSize) {
        return result;
    }
    const std::uint16_t recordCount = walk.at(table, styletable::recordCount);
    if (recordCount == 0) {
        return result;
    }
    std::size_t position = walk.advance(table, styletable::headerOffset);
    // With lengths 40, 6 and 2 the first record lies at table + 8 + 48.
    position = walk.advance(position, std::size_t{walk.at(table, styletable::lengthA)} +
                                          walk.at(table, styletable::lengthB) +
                                          walk.at(table, styletable::lengthC));

    result.recordOffsets.reserve(recordCount);
    for (unsigned i = 0; i < recordCount; ++i) {
        const std::uint32_t recordSize = walk.at(position, record::recordSize);
        const std::size_t nameLength = walk.at(position, record::nameLength);
        // There are two limits: the fixed part and the name must fit in the block, and recordSize
        // must cover them. With 10 name bytes, recordSize must be at least 284. That minimum also
        // guarantees that the position moves forward.
        walk.require(position, record::fixedPartSize + nameLength);
        if (recordSize < record::fixedPartSize + nameLength) {
            raise(FilterError::badInput);
        }
        result.recordOffsets.push_back(position);
        position = walk.advance(position, recordSize);
    }
    result.end = position;
    return result;
}

}  // namespace telvo::hostformat
