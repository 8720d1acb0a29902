// The merged declarations of one style name: at most one value per property, the last one
// written in sheet order.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "css/declarations.h"
#include "css/properties.h"
#include "css/property_entry.h"

namespace telvo::css {

// Property ids as bits, so that a set is asked for any of several properties at once.
class PropertyMask {
  public:
    constexpr PropertyMask() = default;
    // Ids beyond the property table are left out.
    constexpr PropertyMask(std::initializer_list<PropertyId> ids) : PropertyMask(std::span(ids)) {}
    constexpr explicit PropertyMask(std::span<const PropertyId> ids) {
        for (const PropertyId id : ids) {
            add(id);
        }
    }

    constexpr void add(PropertyId id) noexcept {
        if (id <= propertyCount) {
            words_[id / 64] |= std::uint64_t{1} << (id % 64);
        }
    }
    constexpr bool contains(PropertyId id) const noexcept {
        return id <= propertyCount && (words_[id / 64] >> (id % 64) & 1U) != 0;
    }
    constexpr bool intersects(const PropertyMask& other) const noexcept {
        std::uint64_t common = 0;
        for (std::size_t i = 0; i < words_.size(); ++i) {
            common |= words_[i] & other.words_[i];
        }
        return common != 0;
    }
    constexpr std::size_t count() const noexcept {
        std::size_t bits = 0;
        for (const std::uint64_t word : words_) {
            bits += static_cast<std::size_t>(std::popcount(word));
        }
        return bits;
    }
    constexpr bool operator==(const PropertyMask&) const = default;

  private:
    std::array<std::uint64_t, propertyCount / 64 + 1> words_{};
};

class PropertySet {
  public:
    explicit PropertySet(std::string name) : name_(std::move(name)) {}
    PropertySet(const PropertySet&) = delete;
    PropertySet& operator=(const PropertySet&) = delete;

    const std::string& name() const noexcept { return name_; }
    // Stores a copy of the value under its id, replacing a value stored before. Ids beyond the
    // property table are not stored.
    void add(const PropertyEntry& entry);
    // The same without a copy: the text must outlive the set or its next clear.
    void addView(PropertyId id, std::string_view value) noexcept {
        if (id > propertyCount) {
            return;
        }
        given_.add(id);
        values_[id] = value;
    }
    // Empties the set and renames it; the storage is kept for the next style.
    void clear(std::string_view name);
    // The same keeping the name. The values stay behind the cleared mask, which every lookup
    // tests, so that clearing touches no value.
    void clear() noexcept {
        given_ = {};
        // Clearing even an empty deque costs a few dozen instructions, and the record step
        // clears the set for every style it maps.
        if (!copies_.empty()) {
            copies_.clear();
        }
    }
    // A plain declaration with the stored id and value, or with id 0 and the empty value.
    std::unique_ptr<Declaration> find(PropertyId id) const;
    // The stored value, or the empty text.
    std::string valueText(PropertyId id) const { return std::string(value(id)); }
    // The same without a copy; valid until the set changes.
    std::string_view value(PropertyId id) const noexcept {
        return given_.contains(id) ? values_[id] : std::string_view();
    }
    bool has(PropertyId id) const noexcept { return given_.contains(id); }
    // Whether the set holds any of the properties.
    bool hasAny(const PropertyMask& properties) const noexcept {
        return given_.intersects(properties);
    }
    std::size_t size() const noexcept { return given_.count(); }
    bool empty() const noexcept { return given_ == PropertyMask{}; }

  private:
    std::string name_;
    // Indexed by id: a lookup is one load. Only the entries of the ids in given_ are the set's.
    std::array<std::string_view, propertyCount + 1> values_{};
    PropertyMask given_;
    // The copies made by add; a deque keeps them in place as more come.
    std::deque<std::string> copies_;
};

}  // namespace telvo::css
