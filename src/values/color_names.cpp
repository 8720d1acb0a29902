/*
 * Looks up a lower-case colour name and gives its "#rrggbb" text, trying the fixed named colours
 * first and then the system colours, whose values come from the platform. Compile-time checks hold
 * both tables to the order and form that the search relies on. An index by first letter narrows
 * each binary search. The system colour texts are built together at the first match of a system
 * name and kept from then on.
 */
#include "values/color_names.h"

#include <algorithm>
#include <cstdint>

#include "platform/platform.h"
#include "values/ascii.h"

namespace telvo::values {
namespace {

template <class Row, std::size_t N>
constexpr bool sortedAndUnique(const std::array<Row, N>& rows) {
    for (std::size_t i = 1; i < N; ++i) {
        // Strictly less, so equal neighbours fail as well as misplaced ones; the binary search in
        // findRow needs this order.
        if (!(rows[i - 1].name < rows[i].name)) {
            return false;
        }
    }
    return true;
}

constexpr bool isLowerCaseName(std::string_view name) {
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

constexpr bool isColorText(std::string_view text) {
    return text.size() == 7 && text[0] == '#' &&
           std::all_of(text.begin() + 1, text.end(),
                       [](char c) { return isAsciiDigit(c) || (c >= 'a' && c <= 'f'); });
}

constexpr bool namedColorsWellFormed() {
    return std::all_of(namedColors.begin(), namedColors.end(), [](const NamedColor& row) {
        return isLowerCaseName(row.name) && isColorText(row.text);
    });
}

constexpr bool systemColorsWellFormed() {
    return std::all_of(
        systemColorNames.begin(), systemColorNames.end(), [](const SystemColorName& row) {
            // Only names are compared, so the empty text of the probe plays no part. A name in
            // both tables would hide its system colour, as find tries the named colours first.
            const bool alsoNamed = std::binary_search(
                namedColors.begin(), namedColors.end(), NamedColor{row.name, {}},
                [](const NamedColor& a, const NamedColor& b) { return a.name < b.name; });
            return isLowerCaseName(row.name) && row.index >= 0 && row.index <= 24 && !alsoNamed;
        });
}

static_assert(namedColors.size() == 147 && systemColorNames.size() == 26);
static_assert(ColorNameTable::size() == 173);
static_assert(sortedAndUnique(namedColors), "named colours: sorted by name, no repeats");
static_assert(sortedAndUnique(systemColorNames), "system colours: sorted by name, no repeats");
static_assert(namedColorsWellFormed(), "named colours: lower-case names, \"#rrggbb\" texts");
static_assert(systemColorsWellFormed(),
              "system colours: lower-case names apart from the named ones, indexes 0..24");

// For every letter, the first row whose name starts with that letter or a later one; the 27th
// entry is the end. Every name starts with a lower-case letter.
template <class Row, std::size_t N>
constexpr std::array<std::uint8_t, 27> firstRowsByLetter(const std::array<Row, N>& rows) {
    // N itself is stored as an end position, so it must fit in eight bits too.
    static_assert(N < 256);
    std::array<std::uint8_t, 27> first{};
    std::size_t row = 0;
    for (std::size_t letter = 0; letter < 26; ++letter) {
        // The row only moves forward, so one pass serves all letters. With names starting a, a, c
        // the entries begin 0, 2, 2, 3: "b" gets the empty range from 2 to 2, and "c" the range
        // from 2 to 3.
        while (row < N && static_cast<std::size_t>(rows[row].name.front() - 'a') < letter) {
            ++row;
        }
        first[letter] = static_cast<std::uint8_t>(row);
    }
    first[26] = static_cast<std::uint8_t>(N);
    return first;
}

constexpr auto namedColorsByLetter = firstRowsByLetter(namedColors);
constexpr auto systemColorsByLetter = firstRowsByLetter(systemColorNames);

// A binary search among the rows of the name's first letter.
template <class Row, std::size_t N>
const Row* findRow(const std::array<Row, N>& rows, const std::array<std::uint8_t, 27>& byLetter,
                   std::string_view name) {
    // Keeps the index into byLetter within its 27 entries. A name starting with a capital is not
    // found, so callers lower it first.
    if (name.empty() || name.front() < 'a' || name.front() > 'z') {
        return nullptr;
    }
    const auto letter = static_cast<std::size_t>(name.front() - 'a');
    const auto last = rows.begin() + byLetter[letter + 1];
    const auto row = std::lower_bound(rows.begin() + byLetter[letter], last, name,
                                      [](const Row& r, std::string_view n) { return r.name < n; });
    return row != last && row->name == name ? &*row : nullptr;
}

using SystemColorTexts = std::array<std::array<char, 7>, systemColorCount>;

const SystemColorTexts& systemColorTexts() {
    // Filled once, in the row order of systemColorNames, so a row's position there also finds its
    // text. A later change of the system colours does not show in these texts.
    static const SystemColorTexts texts = [] {
        SystemColorTexts read{};
        for (std::size_t i = 0; i < systemColorCount; ++i) {
            read[i] = systemColorText(systemColorNames[i].index);
        }
        return read;
    }();
    return texts;
}

}  // namespace

std::string_view ColorNameTable::find(std::string_view name) const {
    if (const NamedColor* named = findRow(namedColors, namedColorsByLetter, name)) {
        return named->text;
    }
    if (const SystemColorName* system = findRow(systemColorNames, systemColorsByLetter, name)) {
        const auto& text =
            systemColorTexts()[static_cast<std::size_t>(system - systemColorNames.data())];
        return {text.data(), text.size()};
    }
    return {};
}

// The low byte is red and is written first: 0x00C8D0D4 gives "#d4d0c8". Bits 24 to 31 are ignored,
// and no terminating null follows the seven characters.
std::array<char, 7> systemColorText(int index) {
    constexpr std::string_view digits = "0123456789abcdef";
    const std::uint32_t color = platform::systemColor(index);
    std::array<char, 7> text{'#'};
    for (std::size_t channel = 0; channel < 3; ++channel) {
        const std::uint32_t byte = (color >> (8 * channel)) & 0xFFU;
        text[1 + 2 * channel] = digits[byte >> 4];
        text[2 + 2 * channel] = digits[byte & 0xFU];
    }
    return text;
}

}  // namespace telvo::values
