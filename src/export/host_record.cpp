/*
 * Walks a record's name unit by unit within its length field, either to copy it or to match its
 * beginning without a copy.
 */
#include "export/host_record.h"

namespace telvo {
namespace {

constexpr std::uint16_t foldCase(std::uint16_t unit) noexcept {
    return unit >= u'A' && unit <= u'Z' ? static_cast<std::uint16_t>(unit - u'A' + u'a') : unit;
}

}  // namespace

void HostRecord::name(std::u16string& units) const {
    // Halving drops an odd last byte: 7 bytes give 3 units.
    const std::size_t count = get(hostformat::record::nameLength) / 2u;
    units.resize(count);
    std::size_t length = 0;
    for (; length < count; ++length) {
        const auto unit =
            hostformat::loadLe<std::uint16_t>(base_ + hostformat::record::nameOffset + 2 * length);
        if (unit == 0) {
            break;
        }
        units[length] = static_cast<char16_t>(unit);
    }
    units.resize(length);
}

std::size_t HostRecord::matchedUnits(std::u16string_view text) const {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::uint16_t unit = unitAt(i);
        // unitAt gives 0 past the name, and the test for 0 keeps a 0 in `text` from matching
        // there.
        if (unit == 0 || foldCase(unit) != foldCase(text[i])) {
            break;
        }
        ++i;
    }
    return i;
}

}  // namespace telvo
