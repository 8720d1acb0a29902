// A static perfect hash over a fixed list of distinct keys, built entirely at compile time
// (hash and displace): one 64-bit hash of the key picks a bucket and two step values, the
// bucket's displacement picks the slot, and the slot names the one key that may match.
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

template <std::size_t SlotCount, std::size_t BucketCount>
struct PerfectHash {
    static_assert(SlotCount > 0 && (SlotCount & (SlotCount - 1)) == 0, "slots: a power of two");
    static_assert(BucketCount > 0 && BucketCount <= 256, "buckets: the hash's top 8 bits");
    static_assert(SlotCount <= 65536, "a displacement is 16 bits");

    static constexpr std::size_t noKey = static_cast<std::size_t>(-1);

    // The key as little-endian 64-bit words with the 0x20 bit of every byte set, so that a key
    // and its forms with upper-case ASCII letters hash alike (the callers compare the candidate
    // as they need), then one round of the MurmurHash3 finaliser, which mixes every bit range
    // well enough for the tables to place their keys.
    static constexpr std::uint64_t hash(std::string_view key, std::uint64_t seed) noexcept {
        constexpr std::uint64_t caseBits = 0x2020202020202020ULL;
        constexpr std::uint64_t multiplier = 0x9e3779b97f4a7c15ULL;
        std::uint64_t h = (0xcbf29ce484222325ULL ^ seed) + key.size();
        std::size_t at = 0;
        for (; key.size() - at >= 8; at += 8) {
            h = (h ^ (wordAt(key, at, 8) | caseBits)) * multiplier;
            h ^= h >> 29;
        }
        if (at != key.size()) {
            // Behind a full word, the last eight bytes; a shorter key is padded with zeros.
            const std::uint64_t word =
                key.size() >= 8 ? wordAt(key, key.size() - 8, 8) : wordAt(key, 0, key.size());
            h = (h ^ (word | caseBits)) * multiplier;
        }
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        return h;
    }

    // Bucket from the top 8 bits; slot = start + d * step, the step odd so that the
    // displacements 0..SlotCount-1 of one key visit every slot.
    static constexpr std::size_t bucketOf(std::uint64_t h) noexcept {
        return static_cast<std::size_t>(h >> 56) % BucketCount;
    }
    static constexpr std::size_t slotOf(std::uint64_t h, std::uint16_t displacement) noexcept {
        const std::uint64_t start = h & 0xFFFFFFFFULL;
        const std::uint64_t step = ((h >> 32) & 0xFFFFFFULL) | 1U;
        return static_cast<std::size_t>((start + displacement * step) & (SlotCount - 1));
    }

    // The index of the only key that `key` can equal, or noKey. The caller compares once.
    constexpr std::size_t candidate(std::string_view key) const noexcept {
        const std::uint64_t h = hash(key, seed);
        const std::uint8_t entry = slots[slotOf(h, displacements[bucketOf(h)])];
        return entry == 0 ? noKey : static_cast<std::size_t>(entry - 1U);
    }

    // `count` bytes from `at`, the first in the lowest bits. The table is built at compile time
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
    // the hash reads them, where a short key would cost a library call.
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

    std::uint64_t seed = 0;
    std::array<std::uint16_t, BucketCount> displacements{};
    std::array<std::uint8_t, SlotCount> slots{};  // index of the key + 1; 0 for an empty slot
    bool complete = false;                        // every key placed, no two in one slot
};

// A perfect hash of one multiplication for a fixed list of distinct keys of lower-case ASCII
// letters, digits and "-", for lookups where the displacement step of PerfectHash costs too
// much: the key's first and last eight bytes (a shorter key as one zero-padded word), read as
// PerfectHash reads them with the 0x20 bits set, are folded with its size into one word, and
// the top bits of that word times a multiplier found at compile time pick the slot. The same
// two words then decide the comparison with the slot's key. Keys whose size and first and last
// eight bytes agree cannot be told apart: isPerfectFor refuses such a list.
template <std::size_t SlotBits, std::size_t KeyCount>
struct WordPairHash {
    static_assert(SlotBits > 0 && SlotBits <= 16, "slots: 2 to 65536");
    static_assert(KeyCount < 256, "slot entries are 8 bits");
    static constexpr std::size_t slotCount = std::size_t{1} << SlotBits;
    static constexpr std::size_t noKey = static_cast<std::size_t>(-1);
    static constexpr std::uint64_t caseBits = 0x2020202020202020ULL;
    using Words = PerfectHash<1, 1>;

    struct KeyWords {
        std::uint64_t first = 0;
        std::uint64_t last = 0;  // 0 for a key of at most eight bytes
    };

    static constexpr KeyWords wordsOf(std::string_view key) noexcept {
        const std::size_t size = key.size();
        return {Words::wordAt(key, 0, size < 8 ? size : 8),
                size > 8 ? Words::wordAt(key, size - 8, 8) : 0};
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

    // The index of the key that `given` equals with A..Z lowered, or noKey.
    constexpr std::size_t find(std::string_view given) const noexcept {
        const std::size_t size = given.size();
        const KeyWords words = wordsOf(given);
        const std::uint8_t entry =
            slots[static_cast<std::size_t>((fold(words, size) * multiplier) >> (64 - SlotBits))];
        if (entry == 0) {
            return noKey;
        }
        const std::size_t index = entry - 1U;
        const std::string_view key = keys[index];
        if (key.size() != size || !sameInAnyCase(words.first, keyWords[index].first) ||
            !sameInAnyCase(words.last, keyWords[index].last)) {
            return noKey;
        }
        // The bytes between the first and the last eight.
        if (size > 16 &&
            !Words::matchesInAnyCase(given.substr(8, size - 16), key.substr(8, size - 16))) {
            return noKey;
        }
        return index;
    }

    // The index of the key that `given` equals byte for byte, or noKey.
    constexpr std::size_t findExact(std::string_view given) const noexcept {
        const std::size_t size = given.size();
        const KeyWords words = wordsOf(given);
        const std::uint8_t entry =
            slots[static_cast<std::size_t>((fold(words, size) * multiplier) >> (64 - SlotBits))];
        if (entry == 0) {
            return noKey;
        }
        const std::size_t index = entry - 1U;
        const std::string_view key = keys[index];
        if (key.size() != size || words.first != keyWords[index].first ||
            words.last != keyWords[index].last) {
            return noKey;
        }
        if (size > 16 && !Words::sameBytes(given.substr(8, size - 16), key.substr(8, size - 16))) {
            return noKey;
        }
        return index;
    }

    std::uint64_t multiplier = 0;
    std::array<std::uint8_t, slotCount> slots{};  // index of the key + 1; 0 for an empty slot
    std::array<std::string_view, KeyCount> keys{};
    std::array<KeyWords, KeyCount> keyWords{};
    bool complete = false;  // every key placed, no two in one slot
};

namespace detail {

// Places every key of one seed, the fullest buckets first; false when some bucket finds no
// displacement that puts all its keys into free, distinct slots.
template <std::size_t SlotCount, std::size_t BucketCount, std::size_t KeyCount>
constexpr bool placeKeys(PerfectHash<SlotCount, BucketCount>& table,
                         const std::array<std::string_view, KeyCount>& keys) {
    using Table = PerfectHash<SlotCount, BucketCount>;
    std::array<std::uint64_t, KeyCount> hashes{};
    std::array<std::size_t, BucketCount> sizes{};
    for (std::size_t i = 0; i < KeyCount; ++i) {
        hashes[i] = Table::hash(keys[i], table.seed);
        ++sizes[Table::bucketOf(hashes[i])];
    }
    std::array<bool, BucketCount> done{};
    for (std::size_t round = 0; round < BucketCount; ++round) {
        std::size_t bucket = 0;
        bool found = false;
        for (std::size_t b = 0; b < BucketCount; ++b) {
            if (!done[b] && (!found || sizes[b] > sizes[bucket])) {
                bucket = b;
                found = true;
            }
        }
        done[bucket] = true;
        if (sizes[bucket] == 0) {
            continue;
        }
        bool placed = false;
        for (std::size_t d = 0; d < SlotCount && !placed; ++d) {
            const auto displacement = static_cast<std::uint16_t>(d);
            std::array<bool, SlotCount> taken{};
            placed = true;
            for (std::size_t i = 0; i < KeyCount && placed; ++i) {
                if (Table::bucketOf(hashes[i]) != bucket) {
                    continue;
                }
                const std::size_t slot = Table::slotOf(hashes[i], displacement);
                placed = table.slots[slot] == 0 && !taken[slot];
                taken[slot] = true;
            }
            if (placed) {
                table.displacements[bucket] = displacement;
                for (std::size_t i = 0; i < KeyCount; ++i) {
                    if (Table::bucketOf(hashes[i]) == bucket) {
                        table.slots[Table::slotOf(hashes[i], displacement)] =
                            static_cast<std::uint8_t>(i + 1);
                    }
                }
            }
        }
        if (!placed) {
            return false;
        }
    }
    return true;
}

}  // namespace detail

// Tries seeds 0, 1, 2, ... until one places every key; `complete` stays false when none of
// the first 64 does (duplicate keys never place).
template <std::size_t SlotCount, std::size_t BucketCount, std::size_t KeyCount>
constexpr PerfectHash<SlotCount, BucketCount> buildPerfectHash(
    const std::array<std::string_view, KeyCount>& keys) {
    static_assert(KeyCount < 256, "slot entries are 8 bits");
    for (std::uint64_t seed = 0; seed < 64; ++seed) {
        PerfectHash<SlotCount, BucketCount> table;
        table.seed = seed;
        if (detail::placeKeys(table, keys)) {
            table.complete = true;
            return table;
        }
    }
    return {};
}

// True when every key's candidate is the key itself: the table has no collision.
template <std::size_t SlotCount, std::size_t BucketCount, std::size_t KeyCount>
constexpr bool isPerfectFor(const PerfectHash<SlotCount, BucketCount>& table,
                            const std::array<std::string_view, KeyCount>& keys) {
    if (!table.complete) {
        return false;
    }
    for (std::size_t i = 0; i < KeyCount; ++i) {
        if (table.candidate(keys[i]) != i) {
            return false;
        }
    }
    return true;
}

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
        table.multiplier = m;
        table.slots = {};
        bool placed = true;
        for (std::size_t i = 0; i < KeyCount && placed; ++i) {
            const auto slot = static_cast<std::size_t>((folded[i] * m) >> (64 - SlotBits));
            placed = table.slots[slot] == 0;
            table.slots[slot] = static_cast<std::uint8_t>(i + 1);
        }
        if (placed) {
            table.complete = true;
            return table;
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
