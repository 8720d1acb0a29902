// What the mapping steps of one imported style work on: its merged declarations, its
// declarations in sheet order, and the record being built.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "css/declarations.h"
#include "css/properties.h"
#include "css/property_set.h"
#include "css/stylesheet.h"
#include "css/value_keywords.h"
#include "hostformat/record_buffer.h"
#include "hostformat/style_record.h"
#include "import/mapping_observer.h"
#include "import/saturate.h"
#include "import/value_memo.h"

namespace telvo::import {

// Some of the properties, each with its position among them, for walks that look at those
// alone: the position of a declaration's property is one load.
template <std::size_t N>
struct PropertyPositions {
    static_assert(N < 255, "positions are 8 bits with room for none");
    css::PropertyMask mask;
    // Indexed by property id: the position plus one, 0 for a property not among them.
    std::array<std::uint8_t, css::propertyCount + 1> positionPlusOne{};
};

template <std::size_t N>
constexpr PropertyPositions<N> propertyPositions(const std::array<css::PropertyId, N>& ids) {
    PropertyPositions<N> positions{css::PropertyMask(ids), {}};
    for (std::size_t i = 0; i < N; ++i) {
        positions.positionPlusOne[ids[i]] = static_cast<std::uint8_t>(i + 1);
    }
    return positions;
}

// The properties of the entries of `table`, in its order.
template <class Entry, std::size_t N>
constexpr PropertyPositions<N> propertyPositions(const std::array<Entry, N>& table,
                                                 css::PropertyId Entry::*property) {
    std::array<css::PropertyId, N> ids{};
    for (std::size_t i = 0; i < N; ++i) {
        ids[i] = table[i].*property;
    }
    return propertyPositions(ids);
}

// Reads of the style and the writes that follow them are told to the observer, when there is
// one, step by step: each mapping function that reads and writes is one MappingStep.
class StyleMapping {
  public:
    StyleMapping(css::RuleChain rules, const css::PropertySet& properties, ValueMemo& values,
                 hostformat::RecordBuffer& records, MappingObserver* observer = nullptr)
        : rules_(rules),
          properties_(properties),
          values_(values),
          records_(records),
          observer_(observer) {}

    // The value text of the property; empty when the style does not give it.
    std::string_view value(css::PropertyId id) const {
        const std::string_view text = properties_.value(id);
        if (observer_ != nullptr && !text.empty()) [[unlikely]] {
            observer_->read(id, nullptr);
        }
        return text;
    }
    bool has(css::PropertyId id) const {
        const bool given = properties_.has(id);
        if (observer_ != nullptr && given) [[unlikely]] {
            observer_->read(id, nullptr);
        }
        return given;
    }
    // The keyword the value text is, compared exactly; 0 for none.
    css::ValueId keyword(css::PropertyId id) const {
        const std::string_view text = value(id);
        return text.empty() ? css::ValueId{0} : values_.keyword(text);
    }
    // Whether a step that reads these properties alone may have anything to do. Unobserved, a
    // style that gives none of them leaves the step out, which does nothing then; observed,
    // every step runs, so that the observer hears each one.
    bool mayGive(const css::PropertyMask& properties) const noexcept {
        return observer_ != nullptr || properties_.hasAny(properties);
    }
    bool mayGive(css::PropertyId id) const noexcept {
        return observer_ != nullptr || properties_.has(id);
    }
    const css::PropertySet& properties() const noexcept { return properties_; }
    // The length and the colour a value text gives, as values::readLength and
    // values::parseColor read them.
    values::LengthValue length(std::string_view text) const { return values_.length(text); }
    values::ColorRef colour(std::string_view text) const { return values_.colour(text); }
    css::ValueId keywordOf(std::string_view text) const { return values_.keyword(text); }
    // Whether an observer hears the reads: a step that reads the merged set directly where
    // unobserved walks the declarations for the observer otherwise.
    bool observed() const noexcept { return observer_ != nullptr; }
    // Calls `visit` with every declaration of every rule for the style, in sheet order. A
    // visitor that uses a declaration says so with used().
    template <class Visit>
    void forEachDeclaration(Visit&& visit) const {
        for (const css::Rule* rule : rules_) {
            for (const auto& declaration : rule->declarations()) {
                visit(*declaration);
            }
        }
    }
    // The same for the declarations of the given properties alone, each with the position of its
    // property among them. The merged set tells when no rule gives any of them: nothing is
    // walked then.
    template <std::size_t N, class Visit>
    void forEachDeclarationOf(const PropertyPositions<N>& properties, Visit&& visit) const {
        if (!properties_.hasAny(properties.mask)) {
            return;
        }
        forEachDeclaration([&](const css::Declaration& declaration) {
            const css::PropertyId id = declaration.propertyId();
            if (id <= css::propertyCount && properties.positionPlusOne[id] != 0) {
                visit(declaration, std::size_t{properties.positionPlusOne[id] - 1U});
            }
        });
    }
    void used(const css::Declaration& declaration) const {
        if (observer_ != nullptr) [[unlikely]] {
            observer_->read(declaration.propertyId(), &declaration);
        }
    }

    hostformat::FixedPart& fixed() { return records_.fixedPart(); }
    void appendBytes(std::span<const std::byte> bytes) {
        records_.appendBytes(bytes);
        appended(bytes);
    }
    template <std::size_t N>
    void appendBytes(const std::array<std::byte, N>& bytes) {
        records_.appendBytes(bytes);
        appended(bytes);
    }
    void appendValueBlock(hostformat::extblock::Id id, hostformat::extblock::Unit unit,
                          std::int32_t value);
    void appendKeywordBlock(hostformat::extblock::Id id, std::uint32_t code);

    // `value` kept to the range of a field of type Field.
    template <std::integral Field, std::integral Value>
    Field narrow(Value value) const {
        const Field stored = saturateTo<Field>(value);
        if (observer_ != nullptr && std::cmp_not_equal(stored, value)) [[unlikely]] {
            observer_->saturated(static_cast<std::int64_t>(value),
                                 static_cast<std::int64_t>(stored));
        }
        return stored;
    }
    // The same into [low, high].
    std::int32_t clamp(std::int32_t value, std::int32_t low, std::int32_t high) const {
        const std::int32_t stored = std::clamp(value, low, high);
        if (observer_ != nullptr && stored != value) [[unlikely]] {
            observer_->saturated(value, stored);
        }
        return stored;
    }

    // Set by the display classification; table-like styles keep borders and paddings in the
    // table payload.
    bool tableLike = false;

  private:
    friend class MappingStep;

    void appended(std::span<const std::byte> bytes) {
        if (observer_ != nullptr) [[unlikely]] {
            appended_.insert(appended_.end(), bytes.begin(), bytes.end());
        }
    }

    css::RuleChain rules_;
    const css::PropertySet& properties_;
    ValueMemo& values_;
    hostformat::RecordBuffer& records_;
    MappingObserver* observer_;
    // Observed only: the bytes appended to the record so far.
    std::vector<std::byte> appended_;
};

// One step of the mapping, from its construction to its end; does nothing unobserved.
class MappingStep {
  public:
    explicit MappingStep(StyleMapping& style) : style_(style) {
        if (style_.observer_ != nullptr) [[unlikely]] {
            style_.observer_->stepStarted(style_.fixed().bytes());
            appendedBefore_ = style_.appended_.size();
        }
    }
    MappingStep(const MappingStep&) = delete;
    MappingStep& operator=(const MappingStep&) = delete;
    ~MappingStep() {
        if (style_.observer_ != nullptr) [[unlikely]] {
            style_.observer_->stepFinished(style_.fixed().bytes(),
                                           std::span(style_.appended_).subspan(appendedBefore_));
        }
    }

  private:
    StyleMapping& style_;
    std::size_t appendedBefore_ = 0;
};

// The mapping steps, in the order the driver runs them.
void mapTableCell(StyleMapping& style);
void mapParagraph(StyleMapping& style);
void mapList(StyleMapping& style);
void mapCharacter(StyleMapping& style);
void mapPageBreaks(StyleMapping& style);

}  // namespace telvo::import
