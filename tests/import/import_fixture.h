// Runs style-sheet text through the parser, the declaration intake and the import mapping, and
// decodes the records of the result block.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

#include "base/filter_error.h"
#include "css/parse_style_sheet.h"
#include "expand/declaration_intake.h"
#include "hostformat/global_block.h"
#include "hostformat/record_buffer.h"
#include "import/build_style.h"
#include "import/mapping_observer.h"
#include "platform/platform.h"
#include "result_block.h"

namespace telvo::test {

// Hears everything and keeps nothing: with it, every style is mapped anew and
// every step runs.
class SilentObserver final : public import::MappingObserver {
  public:
    void styleSkipped(const css::Selector&, import::SkipReason) noexcept override {}
    void styleStarted(const css::Selector&) noexcept override {}
    void styleFinished() noexcept override {}
    void stepStarted(std::span<const std::byte>) noexcept override {}
    void read(css::PropertyId, const css::Declaration*) noexcept override {}
    void saturated(std::int64_t, std::int64_t) noexcept override {}
    void stepFinished(std::span<const std::byte>, std::span<const std::byte>) noexcept override {}
};

// The whole result block, the mapping heard by `observer` when there is one.
inline std::vector<std::byte> importResultBytes(std::string_view text,
                                                import::MappingObserver* observer = nullptr) {
    css::Stylesheet sheet;
    css::parseStyleSheet(text, sheet, &expand::addDeclaration);
    hostformat::RecordBuffer records;
    import::StyleBuilder builder(sheet, records, observer);
    for (const auto& rule : sheet.rules()) {
        for (const auto& selector : rule->selectors()) {
            builder.build(*selector);
        }
    }
    const hostformat::OwnedBlock block = records.finishResult();
    const hostformat::BlockLock lock(block.get(), FilterError::generalFailure);
    return {lock.data(), lock.data() + platform::globalSize(block.get())};
}

inline DecodedResult importSheet(std::string_view text) {
    return decodeResult(importResultBytes(text));
}

// The record of a sheet that makes exactly one style.
inline DecodedRecord importStyle(std::string_view text) {
    // A wrong record count is reported with the sheet text, but the test goes on, since a fatal
    // assertion can't be used in a function that returns a value. Without a record the caller gets
    // an empty one.
    DecodedResult result = importSheet(text);
    EXPECT_EQ(result.records.size(), 1u) << text;
    return result.records.empty() ? DecodedRecord{} : result.records.front();
}

// Keeps the record's order and any repeated id, which the block order tests rely on.
inline std::vector<std::uint32_t> blockIds(const DecodedRecord& record) {
    std::vector<std::uint32_t> ids;
    for (const ExtensionBlock& block : record.blocks) {
        ids.push_back(block.id);
    }
    return ids;
}

// A block as the tests compare it: id, unit (0 for keyword blocks) and value or code.
struct BlockContent {
    std::uint32_t id;
    std::uint32_t unit;
    std::int32_t value;
    bool operator==(const BlockContent&) const = default;
};

// GoogleTest finds this operator through the namespace and uses it to print blocks when a
// comparison fails.
inline std::ostream& operator<<(std::ostream& out, const BlockContent& block) {
    return out << "{" << block.id << ", " << block.unit << ", " << block.value << "}";
}

inline std::vector<BlockContent> blockContents(const DecodedRecord& record) {
    std::vector<BlockContent> blocks;
    for (const ExtensionBlock& block : record.blocks) {
        blocks.push_back({block.id, block.unit, block.value});
    }
    return blocks;
}

// The payload of a table block, read through the field offsets of the whole block.
class TableBlock {
  public:
    // The field offsets count from the start of the whole block, so the payload is copied to
    // payloadOffset and the bytes before it stay zero. The copy is clamped to the room left: a
    // payload of the wrong size fails the expectation but can't run past the array, and a short
    // one leaves zeros behind it.
    explicit TableBlock(const ExtensionBlock& block) {
        EXPECT_EQ(block.payload.size(), bytes_.size() - payloadOffset);
        std::copy_n(block.payload.begin(),
                    std::min(block.payload.size(), bytes_.size() - payloadOffset),
                    bytes_.begin() + payloadOffset);
    }

    template <std::integral T>
    T get(hostformat::Field<T> field) const {
        return hostformat::read(bytes_.data(), field);
    }
    std::array<std::uint16_t, 4> widths() const {
        return sides(hostformat::extblock::table::borderWidth);
    }
    std::array<std::uint16_t, 4> paddings() const {
        return sides(hostformat::extblock::table::padding);
    }
    std::uint32_t mask() const { return get(hostformat::extblock::table::mask); }

  private:
    static constexpr std::size_t payloadOffset = hostformat::extblock::table::payloadOffset;

    // Takes a callable that maps a side index from 0 to 3 to its field, so widths and paddings
    // share one loop.
    template <class FieldOf>
    std::array<std::uint16_t, 4> sides(FieldOf field) const {
        std::array<std::uint16_t, 4> values{};
        for (std::size_t side = 0; side < values.size(); ++side) {
            values[side] = get(field(side));
        }
        return values;
    }

    std::array<std::byte, hostformat::extblock::table::size> bytes_{};
};

// The table block of a table-like style: the record's first block.
inline TableBlock tableOf(const DecodedRecord& record) {
    // The expectation doesn't stop the function, so an empty list needs its own return. The block
    // made from an empty ExtensionBlock then reads as zeros.
    EXPECT_FALSE(record.blocks.empty());
    if (record.blocks.empty()) {
        return TableBlock(ExtensionBlock{});
    }
    const ExtensionBlock& display = record.blocks.front();
    EXPECT_EQ(display.id, hostformat::extblock::display);
    EXPECT_EQ(display.size, hostformat::extblock::table::size);
    return TableBlock(display);
}

}  // namespace telvo::test
