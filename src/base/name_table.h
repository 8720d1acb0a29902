// A hash table from byte-string names to values, in one array: open addressing with linear
// probing over a power-of-two number of slots, each slot holding the name's hash, so that a
// probe compares bytes only when the hashes agree. It stores views: the owner keeps the bytes of
// every name alive for as long as the table is used. Names are compared byte for byte.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "base/kept_memory.h"
#include "base/unaligned_words.h"

namespace telvo::base {

template <class Value>
class NameTable {
  public:
    // Room for `count` names without growing.
    void reserve(std::size_t count) {
        if (wanted(count) > slots_.size()) {
            rehash(wanted(count));
        }
    }

    // The value stored under `name`, or null.
    const Value* find(std::string_view name) const noexcept { return findEntry(name).second; }
    // The stored name, the view the table keeps, and the value stored under it; null for a name
    // not stored.
    std::pair<std::string_view, const Value*> findEntry(std::string_view name) const noexcept {
        if (slots_.empty()) {
            return {};
        }
        const std::uint64_t h = hashOf(name);
        for (auto i = static_cast<std::size_t>(h & mask_);; i = (i + 1) & mask_) {
            const Slot& slot = slots_[i];
            if (slot.hash == 0) {
                return {};
            }
            if (slot.hash == h && slot.name == name) {
                return {slot.name, &slot.value};
            }
        }
    }

    // The value under `name`, value-initialised and true when the name is new. The pointer
    // stays valid until the next insertion.
    std::pair<Value*, bool> insert(std::string_view name) {
        return insert(name, [](std::string_view key) { return key; });
    }
    // The same; a new name is stored as `keep(name)`, a view of the same bytes that lasts as
    // long as the table is used, so that a caller copies only the names that are new.
    template <class Keep>
    std::pair<Value*, bool> insert(std::string_view name, Keep&& keep) {
        return insertHashed(name, hashOf(name), keep);
    }
    // insert of a name whose hashOf is `h`.
    template <class Keep>
    std::pair<Value*, bool> insertHashed(std::string_view name, std::uint64_t h, Keep&& keep) {
        if (count_ >= room_) {
            rehash(wanted(count_ + 1));
        }
        for (auto i = static_cast<std::size_t>(h & mask_);; i = (i + 1) & mask_) {
            Slot& slot = slots_[i];
            if (slot.hash == 0) {
                slot.name = keep(name);
                slot.hash = h;
                ++count_;
                return {&slot.value, true};
            }
            if (slot.hash == h && slot.name == name) {
                return {&slot.value, false};
            }
        }
    }

    std::size_t size() const noexcept { return count_; }

    // The hash the table files `name` by. Two lanes of eight bytes a round, each round a
    // multiply and a shift, so that the rounds of a long name overlap; the last sixteen bytes
    // (or the last eight of each half of a shorter name) overlap the round before. Then a
    // finaliser that mixes the high bits into the low ones the slots are chosen by. The layout
    // of the table is its own business, so the byte order of the words does not matter. Inlined
    // into the rule index's loop, which GCC otherwise leaves calling it.
    [[gnu::always_inline]] static std::uint64_t hashOf(std::string_view name) noexcept {
        constexpr std::uint64_t first = 0x9e3779b97f4a7c15ULL;
        constexpr std::uint64_t second = 0xc2b2ae3d27d4eb4fULL;
        const auto round = [](std::uint64_t h, std::uint64_t word, std::uint64_t multiplier) {
            h = (h ^ word) * multiplier;
            return h ^ (h >> 29);
        };
        const char* at = name.data();
        const std::size_t size = name.size();
        std::uint64_t a = size * first;
        std::uint64_t b = size * second;
        std::size_t left = size;
        for (; left > 16; at += 16, left -= 16) {
            a = round(a, word8At(at), first);
            b = round(b, word8At(at + 8), second);
        }
        if (size >= 16) {
            a = round(a, word8At(at + left - 16), first);
            b = round(b, word8At(at + left - 8), second);
        } else if (size >= 8) {
            a = round(a, word8At(at), first);
            b = round(b, word8At(at + size - 8), second);
        } else if (size >= 4) {
            a = round(a, std::uint64_t{word4At(at + size - 4)} << 32 | word4At(at), first);
        } else if (size != 0) {
            const auto byte = [at](std::size_t i) {
                return std::uint64_t{static_cast<unsigned char>(at[i])};
            };
            a = round(a, byte(0) | byte(size / 2) << 8 | byte(size - 1) << 16, first);
        }
        std::uint64_t h = a ^ (b << 32 | b >> 32);
        h ^= h >> 32;
        h *= 0xd6e8feb86659fd93ULL;
        h ^= h >> 32;
        return h | (std::uint64_t{1} << 63);
    }

    // Asks for the first slot of the name whose hashOf is `h` to be loaded into the cache: the
    // slots of a large table are read at random, and an insertion a few names later then finds
    // its slot there.
    void prefetch(std::uint64_t h) const noexcept {
#if defined(__GNUC__)
        if (!slots_.empty()) {
            __builtin_prefetch(&slots_[static_cast<std::size_t>(h & mask_)], 1);
        }
#else
        static_cast<void>(h);
#endif
    }

  private:
    struct Slot {
        std::uint64_t hash = 0;  // 0 marks a free slot; a name's hash has its top bit set
        std::string_view name;
        Value value{};
    };

    // At most seven eighths of the slots in use keep the probe runs short.
    static std::size_t wanted(std::size_t count) noexcept {
        return std::bit_ceil(std::max<std::size_t>(16, count + count / 7 + 1));
    }

    void rehash(std::size_t slotCount) {
        Slots old = std::exchange(slots_, Slots(slotCount));
        mask_ = slotCount - 1;
        room_ = slotCount - slotCount / 8;
        while (wanted(room_) > slotCount) {
            --room_;
        }
        for (Slot& slot : old) {
            if (slot.hash == 0) {
                continue;
            }
            auto i = static_cast<std::size_t>(slot.hash & mask_);
            while (slots_[i].hash != 0) {
                i = (i + 1) & mask_;
            }
            slots_[i] = std::move(slot);
        }
    }

    // The slot arrays of the tables of large sheets are large; they are kept between calls.
    using Slots = std::vector<Slot, KeptAllocator<Slot>>;
    Slots slots_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
    // The most names the slots take: wanted(room_) is their number.
    std::size_t room_ = 0;
};

}  // namespace telvo::base
