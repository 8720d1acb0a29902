#include "host_block_builder.h"

#include <algorithm>

#include "hostformat/byte_order.h"
#include "hostformat/exchange_block.h"

namespace telvo::test {
namespace {

using namespace hostformat;

void put16(Bytes& out, std::size_t offset, std::uint16_t value) {
    storeLe(out.data() + offset, value);
}
void put32(Bytes& out, std::size_t offset, std::uint32_t value) {
    storeLe(out.data() + offset, value);
}

void append(Bytes& out, std::span<const std::byte> bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

}  // namespace

Bytes utf16Bytes(std::u16string_view text) {
    Bytes out(2 * text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        storeLe(out.data() + 2 * i, static_cast<std::uint16_t>(text[i]));
    }
    return out;
}

std::uint32_t load32(std::span<const std::byte> bytes, std::size_t offset) {
    return loadLe<std::uint32_t>(bytes.data() + offset);
}
std::uint16_t load16(std::span<const std::byte> bytes, std::size_t offset) {
    return loadLe<std::uint16_t>(bytes.data() + offset);
}

Bytes makeRecord(std::u16string_view name, const std::function<void(FixedPart&)>& setup,
                 std::span<const std::byte> blocks) {
    FixedPart fixed;
    fixed.set(record::backColor, record::noBackColor);
    fixed.set(record::textColor, record::noTextColor);
    fixed.set(record::styleKind, std::uint16_t{record::paragraphStyle});
    if (setup) {
        setup(fixed);
    }
    Bytes nameBytes = utf16Bytes(name);
    nameBytes.resize(nameBytes.size() + 2);
    fixed.set(record::nameLength, static_cast<std::uint16_t>(nameBytes.size()));
    fixed.set(record::recordSize,
              static_cast<std::uint32_t>(record::fixedPartSize + nameBytes.size() + blocks.size()));
    Bytes out(record::fixedPartSize + nameBytes.size() + blocks.size());
    auto at = std::ranges::copy(fixed.bytes(), out.begin()).out;
    at = std::ranges::copy(nameBytes, at).out;
    std::ranges::copy(blocks, at);
    return out;
}

HostBlockBuilder& HostBlockBuilder::version(std::uint16_t value) {
    version_ = value;
    return *this;
}
HostBlockBuilder& HostBlockBuilder::section(std::u16string_view name, std::size_t dataLength) {
    sections_.push_back({std::u16string(name), dataLength});
    return *this;
}
HostBlockBuilder& HostBlockBuilder::entries(std::vector<std::uint32_t> variableLengths) {
    entries_ = std::move(variableLengths);
    return *this;
}
HostBlockBuilder& HostBlockBuilder::tableHeaderLength(std::uint16_t a, std::uint16_t b,
                                                      std::uint16_t c) {
    a_ = a;
    b_ = b;
    c_ = c;
    return *this;
}
HostBlockBuilder& HostBlockBuilder::tableSize(std::uint32_t value) {
    tableSize_ = value;
    return *this;
}
HostBlockBuilder& HostBlockBuilder::record(Bytes bytes) {
    records_.push_back(std::move(bytes));
    return *this;
}

Bytes HostBlockBuilder::build() const {
    const std::vector<Section> sections =
        sections_.empty() ? std::vector<Section>{{u"Doc", 4}} : sections_;
    Bytes out(hostheader::size);
    put16(out, hostheader::version.offset, version_);
    put16(out, hostheader::sectionCount.offset, static_cast<std::uint16_t>(sections.size()));
    put32(out, hostheader::sectionOffset.offset, hostheader::size);
    for (const Section& s : sections) {
        const std::size_t at = out.size();
        out.resize(at + 4);
        put32(out, at, (section::requiredTag << 16) | static_cast<std::uint32_t>(s.name.size()));
        append(out, utf16Bytes(s.name));
        out.resize(out.size() + 2 + 4);
        put32(out, out.size() - 4, static_cast<std::uint32_t>(s.dataLength));
        out.resize(out.size() + s.dataLength, std::byte{0x5A});
    }
    if (!entries_.empty()) {
        put16(out, hostheader::entryCount.offset, static_cast<std::uint16_t>(entries_.size()));
        put32(out, hostheader::entryOffset.offset, static_cast<std::uint32_t>(out.size()));
        for (std::uint32_t variable : entries_) {
            const std::size_t at = out.size();
            out.resize(at + entry::fixedSize + variable, std::byte{0x33});
            put32(out, at + entry::variableLength.offset, variable);
        }
    }
    const std::size_t table = out.size();
    const std::size_t headerEnd = table + styletable::headerOffset + a_ + b_ + c_;
    out.resize(std::max(headerEnd, table + styletable::recordCount.end()));
    std::size_t recordsSize = 0;
    for (const Bytes& r : records_) {
        recordsSize += r.size();
    }
    const auto size =
        tableSize_ != 0 ? tableSize_ : static_cast<std::uint32_t>(headerEnd - table + recordsSize);
    put32(out, table + styletable::tableSize.offset, size);
    put16(out, table + styletable::lengthA.offset, a_);
    put16(out, table + styletable::lengthB.offset, b_);
    put16(out, table + styletable::lengthC.offset, c_);
    put16(out, table + styletable::recordCount.offset, static_cast<std::uint16_t>(records_.size()));
    for (const Bytes& r : records_) {
        append(out, r);
    }
    return out;
}

}  // namespace telvo::test
