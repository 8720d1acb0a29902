// Static perfect hashes over fixed lists of distinct keys, built entirely at compile time, and
// the reading of a key eight bytes at a time that they share.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "css/ascii_lower.h"

namespace telvo::css {

// The bytes of a key as 64-bit words, and the comparisons made of them.
struct KeyBytes {
    // `count` bytes from `at`, the first in the lowest bits. A table is built at compile time
    // and used at run time, so both must read the same word. At run time fewer than eight bytes
    // are read as two halves that overlap in the middle: an overlapping byte lands on its own
    // place from either half.
    static constexpr std::uint64_t wordAt(std::string_view key, std::size_t at,
                                          std::size_t count) noexcept {
        std::uint64_t word = 0;
        if (!std::is_constant_evaluated()) {
            static_assert(std::endian::native == std::endian::little,
                          "a word read at run time must equal the one built at compile time");
            const char* const bytes = key.data() + at;
            if (count == 8) {
                std::memcpy(&word, bytes, 8);
                return word;
            }
            if (count >= 4) {
                return halvesAt<std::uint32_t>(bytes, count);
            }
            if (count >= 2) {
                return halvesAt<std::uint16_t>(bytes, count);
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            word |= std::uint64_t{static_cast<unsigned char>(key[at + i])} << (8 * i);
        }
        return word;
    }

    // True when `a` and `b`, of one size, hold the same bytes; compared a word at a time, as
    // the hashes read them, where a short key would cost a library call.
    static constexpr bool sameBytes(std::string_view a, std::string_view b) noexcept {
        std::size_t at = 0;
        for (; a.size() - at > 8; at += 8) {
            if (wordAt(a, at, 8) != wordAt(b, at, 8)) {
                return false;
            }
        }
        return wordAt(a, at, a.size() - at) == wordAt(b, at, a.size() - at);
    }

    // True when `given` equals `key`, a lower-case key of the table, with A..Z in `given`
    // lowered. Keys are mostly written in lower case: the exact comparison decides those.
    static constexpr bool matchesInAnyCase(std::string_view given, std::string_view key) noexcept {
        return given.size() == key.size() &&
               (sameBytes(given, key) ||
                std::equal(given.begin(), given.end(), key.begin(),
                           [](char g, char k) { return asciiLower(g) == k; }));
    }

    // The first and the last sizeof(Half) of `count` bytes, sizeof(Half) <= count <= 2 * that.
    template <class Half>
    static std::uint64_t halvesAt(const char* bytes, std::size_t count) noexcept {
        Half first = 0;
        Half last = 0;
        std::memcpy(&first, bytes, sizeof first);
        std::memcpy(&last, bytes + count - sizeof last, sizeof last);
        return std::uint64_t{first} | (std::uint64_t{last} << (8 * (count - sizeof last)));
    }
};

// A perfect hash of one multiplication for a fixed list of distinct keys of lower-case ASCII
// letters, digits and "-". The key's first and last eight bytes (a shorter key as one zero-padded
// word), read as KeyBytes reads them with the 0x20 bits set, are folded with its size into one
// word, and the top bits of that word times a multiplier found at compile time pick the slot.
// The same two words then decide the comparison with the slot's key. Keys whose size and first
// and last eight bytes agree cannot be told apart: isPerfectFor refuses such a list.
template <std::size_t SlotBits, std::size_t KeyCount>
struct WordPairHash {
    static_assert(SlotBits > 0 && SlotBits <= 16, "slots: 2 to 65536");
    static_assert(KeyCount < 256, "slot entries are 8 bits");
    static constexpr std::size_t slotCount = std::size_t{1} << SlotBits;
    static constexpr std::size_t noKey = static_cast<std::size_t>(-1);
    static constexpr std::uint64_t caseBits = 0x2020202020202020ULL;

    struct KeyWords {
        std::uint64_t first = 0;
        std::uint64_t last = 0;  // 0 for a key of at most eight bytes
    };

    static constexpr KeyWords wordsOf(std::string_view key) noexcept {
        const std::size_t size = key.size();
        return {KeyBytes::wordAt(key, 0, size < 8 ? size : 8),
                size > 8 ? KeyBytes::wordAt(key, size - 8, 8) : 0};
    }
    static constexpr std::uint64_t fold(KeyWords words, std::size_t size) noexcept {
        const std::uint64_t last = size > 8 ? words.last | caseBits : 0;
        return ((words.first | caseBits) ^ std::rotl(last, 31) * 0x9e3779b97f4a7c15ULL) + size;
    }
    // True when the bytes of `given` equal those of `key`, with A..Z in `given` lowered: in the
    // key's letters, whose 0x40 bit is set, the two may differ in their 0x20 bit alone.
    static constexpr bool sameInAnyCase(std::uint64_t given, std::uint64_t key) noexcept {
        return ((given ^ key) & ~((key >> 1) & caseBits)) == 0;
    }

    // The index of the key that `given` equals with A..Z lowered, or noKey. Inlined into its
    // callers, the parse's loop over names first, which GCC otherwise leaves calling it.
    [[gnu::always_inline]] constexpr std::size_t find(std::string_view given) const noexcept {
        const KeyWords words = wordsOf(given);
        const std::size_t index = candidate(words, given.size());
        if (index == noKey || !sameInAnyCase(words.first, keyWords[index].first) ||
            !sameInAnyCase(words.last, keyWords[index].last)) {
            return noKey;
        }
        // The bytes between the first and the last eight.
        if (given.size() > 16 &&
            !KeyBytes::matchesInAnyCase(middleOf(given), middleOf(keys[index]))) {
            return noKey;
        }
        return index;
    }

    // The index of the key that `given` equals byte for byte, or noKey.
    constexpr std::size_t findExact(std::string_view given) const noexcept {
        const KeyWords words = wordsOf(given);
        const std::size_t index = candidate(words, given.size());
        if (index == noKey || words.first != keyWords[index].first ||
            words.last != keyWords[index].last) {
            return noKey;
        }
        if (given.size() > 16 && !KeyBytes::sameBytes(middleOf(given), middleOf(keys[index]))) {
            return noKey;
        }
        return index;
    }

    // The index of the key in the slot of a text of these words and size, when the key has that
    // size; else noKey.
    [[gnu::always_inline]] constexpr std::size_t candidate(KeyWords words,
                                                           std::size_t size) const noexcept {
        const std::uint8_t entry =
            slots[static_cast<std::size_t>((fold(words, size) * multiplier) >> (64 - SlotBits))];
        if (entry == 0) {
            return noKey;
        }
        const std::size_t index = entry - 1U;
        return keys[index].size() == size ? index : noKey;
    }
    // The bytes between the first and the last eight of a text of more than sixteen.
    static constexpr std::string_view middleOf(std::string_view text) noexcept {
        return text.substr(8, text.size() - 16);
    }

    std::uint64_t multiplier = 0;
    std::array<std::uint8_t, slotCount> slots{};  // index of the key + 1; 0 for an empty slot
    std::array<std::string_view, KeyCount> keys{};
    std::array<KeyWords, KeyCount> keyWords{};
    bool complete = false;  // every key placed, no two in one slot
};

// Tries odd multipliers from a fixed sequence until one puts every key in a slot of its own;
// `complete` stays false when none of the first 4096 does, or when a key holds a character
// other than a..z, 0..9 and "-".
template <std::size_t SlotBits, std::size_t KeyCount>
constexpr WordPairHash<SlotBits, KeyCount> buildWordPairHash(
    const std::array<std::string_view, KeyCount>& keys) {
    using Table = WordPairHash<SlotBits, KeyCount>;
    Table table;
    std::array<std::uint64_t, KeyCount> folded{};
    for (std::size_t i = 0; i < KeyCount; ++i) {
        for (const char c : keys[i]) {
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) {
                return {};
            }
        }
        table.keys[i] = keys[i];
        table.keyWords[i] = Table::wordsOf(keys[i]);
        folded[i] = Table::fold(table.keyWords[i], keys[i].size());
    }
    std::uint64_t state = 0;
    for (std::size_t attempt = 0; attempt < 4096; ++attempt) {
        // The splitmix64 sequence.
        state += 0x9e3779b97f4a7c15ULL;
        std::uint64_t m = state;
        m = (m ^ (m >> 30)) * 0xbf58476d1ce4e5b9ULL;
        m = (m ^ (m >> 27)) * 0x94d049bb133111ebULL;
        m = (m ^ (m >> 31)) | 1U;
        const auto slotOf = [m](std::uint64_t word) {
            return static_cast<std::size_t>((word * m) >> (64 - SlotBits));
        };
        std::size_t placed = 0;
        while (placed < KeyCount && table.slots[slotOf(folded[placed])] == 0) {
            table.slots[slotOf(folded[placed])] = static_cast<std::uint8_t>(placed + 1);
            ++placed;
        }
        if (placed == KeyCount) {
            table.multiplier = m;
            table.complete = true;
            return table;
        }
        // Only the slots this multiplier filled are emptied: the compile-time evaluation of
        // clearing every slot on every try would exceed the compilers' step limits.
        for (std::size_t i = 0; i < placed; ++i) {
            table.slots[slotOf(folded[i])] = 0;
        }
    }
    return {};
}

// True when every key is found as itself: the table has no collision.
template <std::size_t SlotBits, std::size_t KeyCount>
constexpr bool isPerfectFor(const WordPairHash<SlotBits, KeyCount>& table,
                            const std::array<std::string_view, KeyCount>& keys) {
    if (!table.complete) {
        return false;
    }
    for (std::size_t i = 0; i < KeyCount; ++i) {
        if (table.find(keys[i]) != i || table.findExact(keys[i]) != i) {
            return false;
        }
    }
    return true;
}

}  // namespace telvo::css
