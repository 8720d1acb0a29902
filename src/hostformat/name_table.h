// A hash table from byte-string names to values, in one array: open addressing with linear
// probing over a power-of-two number of slots, each slot holding the name's hash, so that a
// probe compares bytes only when the hashes agree. It stores views: the owner keeps the bytes of
// every name alive for as long as the table is used. Names are compared byte for byte.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace telvo::hostformat {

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
    const Value* find(std::string_view name) const noexcept {
        if (slots_.empty()) {
            return nullptr;
        }
        const std::uint64_t h = hashOf(name);
        for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
            const Slot& slot = slots_[i];
            if (slot.hash == 0) {
                return nullptr;
            }
            if (slot.hash == h && slot.name == name) {
                return &slot.value;
            }
        }
    }

    // The value under `name`, value-initialised and true when the name is new. The pointer
    // stays valid until the next insertion.
    std::pair<Value*, bool> insert(std::string_view name) {
        if (wanted(count_ + 1) > slots_.size()) {
            rehash(wanted(count_ + 1));
        }
        const std::uint64_t h = hashOf(name);
        for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
            Slot& slot = slots_[i];
            if (slot.hash == 0) {
                slot.hash = h;
                slot.name = name;
                ++count_;
                return {&slot.value, true};
            }
            if (slot.hash == h && slot.name == name) {
                return {&slot.value, false};
            }
        }
    }

    std::size_t size() const noexcept { return count_; }

  private:
    struct Slot {
        std::uint64_t hash = 0;  // 0 marks a free slot; a name's hash has its top bit set
        std::string_view name;
        Value value{};
    };

    static std::uint64_t hashOf(std::string_view name) noexcept {
        return std::uint64_t{std::hash<std::string_view>{}(name)} | (std::uint64_t{1} << 63);
    }

    // At most seven eighths of the slots in use keep the probe runs short.
    static std::size_t wanted(std::size_t count) noexcept {
        return std::bit_ceil(std::max<std::size_t>(16, count + count / 7 + 1));
    }

    void rehash(std::size_t slotCount) {
        std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slotCount));
        mask_ = slotCount - 1;
        for (Slot& slot : old) {
            if (slot.hash == 0) {
                continue;
            }
            std::size_t i = slot.hash & mask_;
            while (slots_[i].hash != 0) {
                i = (i + 1) & mask_;
            }
            slots_[i] = std::move(slot);
        }
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};

}  // namespace telvo::hostformat
