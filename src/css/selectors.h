// Selectors. A selector is known to the rest of the system by its canonical text alone: two
// selectors match exactly when their names are equal byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "css/model_arena.h"
#include "css/model_text.h"
#include "css/object_list.h"

namespace telvo::css {

enum class SelectorKind : std::uint8_t {
    selector = 0,
    simple = 1,
    wildcard = 2,
    dot = 3,
    hash = 4,
};

class Selector : public ArenaObject {
  public:
    Selector() = default;
    Selector(const Selector&) = delete;
    Selector& operator=(const Selector&) = delete;
    virtual ~Selector() = default;

    // The canonical selector text.
    virtual std::string_view name() const = 0;
    virtual bool matches(const Selector* other) const = 0;
    virtual SelectorKind kind() const { return SelectorKind::selector; }

    // Whether an earlier selector of the sheet that holds this one has the same name. Set when
    // the sheet's name index takes the selector in.
    bool repeatsName() const noexcept { return nameChain_ == repeatedName; }

  private:
    friend class Stylesheet;

    static constexpr std::uint32_t repeatedName = UINT32_MAX;
    // Set by the sheet's name index: 0 before it takes the selector in, repeatedName when an
    // earlier selector has the name, else where the chain of the name's rules starts.
    std::uint32_t nameChain_ = 0;
};

class SimpleSelector : public Selector {
  public:
    // Keeps a copy of its own.
    explicit SimpleSelector(std::string_view name) : SimpleSelector(ModelText(name)) {}
    explicit SimpleSelector(ModelText name)
        : nameLength_(static_cast<std::uint32_t>(name.view().size())), text_(std::move(name)) {}

    std::string_view name() const override { return text_.view().substr(0, nameLength_); }
    // True when `other` is not null and its name equals this name byte for byte, whatever the
    // kinds of the two selectors.
    bool matches(const Selector* other) const final;
    SelectorKind kind() const override { return SelectorKind::simple; }

  protected:
    // The name text is the first `nameLength` bytes of `text`.
    SimpleSelector(ModelText text, std::size_t nameLength)
        : nameLength_(static_cast<std::uint32_t>(nameLength)), text_(std::move(text)) {}

    std::string_view fullText() const noexcept { return text_.view(); }

  private:
    // Before the text, where it fits behind the chain of the base. A model text is at most 32 bits
    // long.
    std::uint32_t nameLength_;
    ModelText text_;
};

// Named "*"; it matches only a selector whose name is "*" as well.
class WildcardSelector final : public SimpleSelector {
  public:
    WildcardSelector() : SimpleSelector(ModelText()) {}

    std::string_view name() const override { return "*"; }
    SelectorKind kind() const override { return SelectorKind::wildcard; }
};

// element.class, one text split at `dot`. The element text, which may be empty or hold
// combinators, is the inherited name text; the name is the full text.
class DotSelector final : public SimpleSelector {
  public:
    DotSelector(ModelText fullText, std::size_t dot) : SimpleSelector(std::move(fullText), dot) {}

    std::string_view name() const override { return fullText(); }
    SelectorKind kind() const override { return SelectorKind::dot; }

    std::string_view element() const noexcept { return SimpleSelector::name(); }
    std::string_view className() const noexcept { return fullText().substr(element().size() + 1); }
};

// element#id, held like a DotSelector.
class HashSelector final : public SimpleSelector {
  public:
    HashSelector(ModelText fullText, std::size_t hash)
        : SimpleSelector(std::move(fullText), hash) {}

    std::string_view name() const override { return fullText(); }
    SelectorKind kind() const override { return SelectorKind::hash; }

    std::string_view element() const noexcept { return SimpleSelector::name(); }
    std::string_view id() const noexcept { return fullText().substr(element().size() + 1); }
};

using SelectorList = ObjectList<Selector>;

}  // namespace telvo::css
