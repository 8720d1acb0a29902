// The merged declarations of one style name: at most one value per property, the last one
// written in sheet order.
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "css/declarations.h"
#include "css/properties.h"
#include "css/property_entry.h"

namespace telvo::css {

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
    void addView(PropertyId id, std::string_view value) noexcept;
    // Empties the set and renames it; the storage is kept for the next style.
    void clear(std::string_view name);
    // The same keeping the name.
    void clear() noexcept;
    // A plain declaration with the stored id and value, or with id 0 and the empty value.
    std::unique_ptr<Declaration> find(PropertyId id) const;
    // The stored value, or the empty text.
    std::string valueText(PropertyId id) const { return std::string(value(id)); }
    // The same without a copy; valid until the set changes.
    std::string_view value(PropertyId id) const noexcept {
        return id <= propertyCount ? values_[id] : std::string_view();
    }
    bool has(PropertyId id) const noexcept { return id <= propertyCount && present_[id]; }
    std::size_t size() const noexcept { return size_; }

  private:
    std::string name_;
    // Indexed by id: a lookup is one load.
    std::array<std::string_view, propertyCount + 1> values_{};
    std::array<bool, propertyCount + 1> present_{};
    // The ids stored, in the order they came, so that clearing touches only those.
    std::array<PropertyId, propertyCount + 1> stored_{};
    std::size_t size_ = 0;
    // The copies made by add; a deque keeps them in place as more come.
    std::deque<std::string> copies_;
};

}  // namespace telvo::css
