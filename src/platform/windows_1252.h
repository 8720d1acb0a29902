// Windows-1252 as data, shared by the portable code page and the command-line tool: the unit of
// every byte, and the byte into which the platform's conversion without flags and without a
// default character turns every UTF-16 unit: the code page's own byte, else its best fit, else
// the default character "?". Each unit converts on its own; a surrogate is no character of the
// code page, so a surrogate pair becomes two "?".
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/windows_1252_table.h"

namespace telvo::platform::windows1252 {

inline constexpr char defaultChar = '?';

inline constexpr std::array<char16_t, 256> unitOfByte = [] {
    std::array<char16_t, 256> units{};
    for (std::size_t byte = 0; byte < units.size(); ++byte) {
        units[byte] = static_cast<char16_t>(byte);
    }
    std::ranges::copy(highUnits, units.begin() + 0x80);
    return units;
}();

namespace detail {

// The bytes of the units are kept in pages of 256 units: page 0 holds "?" only and stands for
// every high byte of a unit that no conversion other than the default reaches.
constexpr std::size_t pageOfUnit(char16_t unit) {
    return unit >> 8;
}

inline constexpr std::size_t pageCount = [] {
    std::array<bool, 256> used{};
    for (const char16_t unit : unitOfByte) {
        used[pageOfUnit(unit)] = true;
    }
    for (const BestFit& row : bestFit) {
        used[pageOfUnit(row.unit)] = true;
    }
    return 1 + static_cast<std::size_t>(std::ranges::count(used, true));
}();

struct ByteTable {
    std::array<std::uint8_t, 256> pageIndex{};
    std::array<std::array<char, 256>, pageCount> pages{};
};

inline constexpr ByteTable byteTable = [] {
    ByteTable table{};
    for (auto& page : table.pages) {
        page.fill(defaultChar);
    }
    std::uint8_t next = 1;
    const auto put = [&](char16_t unit, std::size_t byte) {
        std::uint8_t& index = table.pageIndex[pageOfUnit(unit)];
        if (index == 0) {
            index = next++;
        }
        table.pages[index][unit & 0xFFu] = static_cast<char>(byte);
    };
    for (std::size_t byte = 0; byte < unitOfByte.size(); ++byte) {
        put(unitOfByte[byte], byte);
    }
    for (const BestFit& row : bestFit) {
        put(row.unit, row.byte);
    }
    return table;
}();

}  // namespace detail

constexpr char16_t toUnit(char byte) {
    return unitOfByte[static_cast<unsigned char>(byte)];
}

constexpr char toByte(char16_t unit) {
    return detail::byteTable
        .pages[detail::byteTable.pageIndex[detail::pageOfUnit(unit)]][unit & 0xFFu];
}

// Whether the code page holds the unit itself, so that it survives a round trip.
constexpr bool holds(char16_t unit) {
    return toUnit(toByte(unit)) == unit;
}

namespace detail {

// The rows are in order of unit, none gives the default character, and none takes the place of
// a character the code page holds.
constexpr bool tableIsConsistent() {
    for (std::size_t i = 0; i < bestFit.size(); ++i) {
        if ((i > 0 && bestFit[i - 1].unit >= bestFit[i].unit) || bestFit[i].byte == defaultChar) {
            return false;
        }
    }
    for (std::size_t byte = 0; byte < unitOfByte.size(); ++byte) {
        if (static_cast<unsigned char>(toByte(unitOfByte[byte])) != byte) {
            return false;
        }
    }
    return true;
}
static_assert(tableIsConsistent());

}  // namespace detail

}  // namespace telvo::platform::windows1252
