// Declarations: a property id with its value text. ColorDecl and DisplayDecl only mark, by their
// type, declarations of the colour properties and of display.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "css/model_arena.h"
#include "css/model_text.h"
#include "css/object_list.h"
#include "css/properties.h"
#include "css/property_entry.h"

namespace telvo::css {

class Declaration : public ArenaObject {
  public:
    // Keeps a copy of its own.
    Declaration(PropertyId id, std::string_view value) : id_(id), value_(value) {}
    Declaration(PropertyId id, ModelText value) : id_(id), value_(std::move(value)) {}
    Declaration(const Declaration&) = delete;
    Declaration& operator=(const Declaration&) = delete;
    virtual ~Declaration() = default;

    // True when `other` is not null and has the same property id and byte for byte the same
    // value text.
    virtual bool equals(const Declaration* other) const;
    // True when the value text equals `text` ignoring the case of ASCII letters.
    virtual bool valueIs(std::string_view text) const;

    PropertyId propertyId() const noexcept { return id_; }
    std::string_view value() const noexcept { return value_.view(); }
    const ModelText& valueText() const noexcept { return value_; }

    // Keeps a copy of its own.
    void set(PropertyId id, std::string_view value);
    PropertyEntry toEntry() const { return {id_, std::string(value())}; }
    void assignEntry(const PropertyEntry& entry) { set(entry.id, entry.value); }

  private:
    PropertyId id_;
    ModelText value_;
};

// background-color or color.
class ColorDecl final : public Declaration {
  public:
    using Declaration::Declaration;
};

// display.
class DisplayDecl final : public Declaration {
  public:
    using Declaration::Declaration;
};

using DeclarationList = ObjectList<Declaration>;
// Declarations that stay owned by their rules.
using BorrowedDeclarationList = ObjectList<const Declaration, Ownership::borrowing>;

}  // namespace telvo::css
