// The merged declarations of one style name: at most one value per property, the last one
// written in sheet order.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "css/declarations.h"
#include "css/property_entry.h"

namespace telvo::css {

class PropertySet {
  public:
    explicit PropertySet(std::string name) : name_(std::move(name)) {}

    const std::string& name() const noexcept { return name_; }
    // Stores the value under its id, replacing a value stored before.
    void add(const PropertyEntry& entry);
    // A plain declaration with the stored id and value, or with id 0 and the empty value.
    std::unique_ptr<Declaration> find(PropertyId id) const;
    // The stored value, or the empty text.
    std::string valueText(PropertyId id) const { return std::string(value(id)); }
    // The same without a copy; valid until the set changes.
    std::string_view value(PropertyId id) const noexcept;
    bool has(PropertyId id) const noexcept;
    std::size_t size() const noexcept { return entries_.size(); }

  private:
    std::string name_;
    // Sorted by id: a style rarely has more than a few properties.
    std::vector<PropertyEntry> entries_;
};

}  // namespace telvo::css
