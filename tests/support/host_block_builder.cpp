/*
 * Collects the parts of a host document in a layout and a list of finished records, and leaves
 * placing the bytes to the formatsupport functions. The setters return the builder for chaining
 * and check nothing, so odd lengths and records are passed on as given when build() runs.
 */
#include "host_block_builder.h"

#include "block_layout.h"
#include "hostformat/byte_order.h"

namespace telvo::test {
using namespace hostformat;

// Copies code units one by one, low byte first, and adds no 0 unit: "ab" gives the 4 bytes 61 00
// 62 00.
Bytes utf16Bytes(std::u16string_view text) {
    Bytes out(2 * text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        storeLe(out.data() + 2 * i, static_cast<std::uint16_t>(text[i]));
    }
    return out;
}

// The caller must make sure that four bytes exist at the offset.
std::uint32_t load32(std::span<const std::byte> bytes, std::size_t offset) {
    return loadLe<std::uint32_t>(bytes.data() + offset);
}
std::uint16_t load16(std::span<const std::byte> bytes, std::size_t offset) {
    return loadLe<std::uint16_t>(bytes.data() + offset);
}

Bytes makeRecord(std::u16string_view name, const std::function<void(FixedPart&)>& setup,
                 std::span<const std::byte> blocks) {
    FixedPart fixed;
    // Defaults go in before setup runs, so a test can override them and otherwise gets a paragraph
    // style with no colours.
    fixed.set(record::backColor, record::noBackColor);
    fixed.set(record::textColor, record::noTextColor);
    fixed.set(record::styleKind, std::uint16_t{record::paragraphStyle});
    if (setup) {
        setup(fixed);
    }
    return formatsupport::assembleRecord(fixed, name, blocks);
}

HostBlockBuilder& HostBlockBuilder::version(std::uint16_t value) {
    layout_.version = value;
    return *this;
}
HostBlockBuilder& HostBlockBuilder::section(std::u16string_view name, std::size_t dataLength) {
    layout_.sections.push_back({std::u16string(name), dataLength, std::byte{0x5A}});
    return *this;
}
HostBlockBuilder& HostBlockBuilder::entries(std::vector<std::uint32_t> variableLengths) {
    layout_.entries = std::move(variableLengths);
    return *this;
}
HostBlockBuilder& HostBlockBuilder::tableHeaderLength(std::uint16_t a, std::uint16_t b,
                                                      std::uint16_t c) {
    layout_.lengthA = a;
    layout_.lengthB = b;
    layout_.lengthC = c;
    return *this;
}
HostBlockBuilder& HostBlockBuilder::tableSize(std::uint32_t value) {
    layout_.tableSize = value;
    return *this;
}
HostBlockBuilder& HostBlockBuilder::record(Bytes bytes) {
    records_.push_back(std::move(bytes));
    return *this;
}

Bytes HostBlockBuilder::build() const {
    if (!layout_.sections.empty()) {
        return formatsupport::buildHostBlock(layout_, records_);
    }
    // The default section goes into a copy, so a later section() call on this builder does not
    // find Doc ahead of its own section.
    formatsupport::HostBlockLayout layout = layout_;
    layout.sections.push_back({u"Doc", 4, std::byte{0x5A}});
    return formatsupport::buildHostBlock(layout, records_);
}

}  // namespace telvo::test
