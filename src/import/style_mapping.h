// What the mapping steps of one imported style work on: its merged declarations, its
// declarations in sheet order, and the record being built.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "css/declarations.h"
#include "css/properties.h"
#include "css/property_set.h"
#include "css/stylesheet.h"
#include "css/value_keywords.h"
#include "hostformat/record_buffer.h"
#include "hostformat/style_record.h"

namespace telvo::import {

class StyleMapping {
  public:
    StyleMapping(css::RuleChain rules, const css::PropertySet& properties,
                 hostformat::RecordBuffer& records)
        : rules_(rules), properties_(properties), records_(records) {}

    // The value text of the property; empty when the style does not give it.
    std::string_view value(css::PropertyId id) const noexcept { return properties_.value(id); }
    bool has(css::PropertyId id) const noexcept { return properties_.has(id); }
    // The keyword the value text is, compared exactly; 0 for none.
    css::ValueId keyword(css::PropertyId id) const noexcept {
        return css::valueIdOf(properties_.value(id));
    }
    const css::PropertySet& properties() const noexcept { return properties_; }
    // Calls `visit` with every declaration of every rule for the style, in sheet order.
    template <class Visit>
    void forEachDeclaration(Visit&& visit) const {
        for (const css::Rule* rule : rules_) {
            for (const auto& declaration : rule->declarations()) {
                visit(*declaration);
            }
        }
    }

    hostformat::FixedPart& fixed() { return records_.fixedPart(); }
    void appendBytes(std::span<const std::byte> bytes) { records_.appendBytes(bytes); }
    void appendValueBlock(hostformat::extblock::Id id, hostformat::extblock::Unit unit,
                          std::int32_t value);
    void appendKeywordBlock(hostformat::extblock::Id id, std::uint32_t code);

    // Set by the display classification; table-like styles keep borders and paddings in the
    // table payload.
    bool tableLike = false;

  private:
    css::RuleChain rules_;
    const css::PropertySet& properties_;
    hostformat::RecordBuffer& records_;
};

// The mapping steps, in the order the driver runs them.
void mapTableCell(StyleMapping& style);
void mapParagraph(StyleMapping& style);
void mapList(StyleMapping& style);
void mapCharacter(StyleMapping& style);
void mapPageBreaks(StyleMapping& style);

}  // namespace telvo::import
