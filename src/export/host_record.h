// A style record read where it lies in the host block, which the export never changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "hostformat/byte_order.h"
#include "hostformat/style_record.h"

namespace telvo {

// The walk of the style table has checked that the fixed part and the name lie in the block.
class HostRecord {
  public:
    explicit HostRecord(const std::byte* base) : base_(base) {}

    template <std::integral T>
    T get(hostformat::Field<T> field) const {
        return hostformat::read(base_, field);
    }
    std::span<const std::byte> area(hostformat::Area area) const {
        return {base_ + area.offset, area.size};
    }

    // The name's units up to its first 0 unit, never more than nameLength bytes, into `units`.
    void name(std::u16string& units) const;
    // True when the name equals `text`, ASCII letters in either case.
    bool nameIs(std::u16string_view text) const {
        return matchedUnits(text) == text.size() && unitAt(text.size()) == 0;
    }
    // True when the name begins with `text`, ASCII letters in either case.
    bool nameStartsWith(std::u16string_view text) const {
        return matchedUnits(text) == text.size();
    }

  private:
    // The name's unit at `index`; 0 past the name field.
    std::uint16_t unitAt(std::size_t index) const {
        return index < get(hostformat::record::nameLength) / 2u
                   ? hostformat::loadLe<std::uint16_t>(base_ + hostformat::record::nameOffset +
                                                       2 * index)
                   : std::uint16_t{0};
    }
    std::size_t matchedUnits(std::u16string_view text) const;

    const std::byte* base_;
};

}  // namespace telvo
