// Selectors. A selector is known to the rest of the system by its canonical text alone: two
// selectors match exactly when their names are equal byte for byte.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "css/object_list.h"

namespace telvo::css {

enum class SelectorKind : std::uint8_t {
    selector = 0,
    simple = 1,
    wildcard = 2,
    dot = 3,
    hash = 4,
};

class Selector {
  public:
    Selector() = default;
    Selector(const Selector&) = delete;
    Selector& operator=(const Selector&) = delete;
    virtual ~Selector() = default;

    // The canonical selector text.
    virtual const std::string& name() const = 0;
    virtual bool matches(const Selector* other) const = 0;
    virtual SelectorKind kind() const { return SelectorKind::selector; }
};

class SimpleSelector : public Selector {
  public:
    explicit SimpleSelector(std::string name) : name_(std::move(name)) {}

    const std::string& name() const override { return name_; }
    // True when `other` is not null and its name equals this name byte for byte, whatever the
    // kinds of the two selectors.
    bool matches(const Selector* other) const final;
    SelectorKind kind() const override { return SelectorKind::simple; }

  protected:
    const std::string& nameText() const noexcept { return name_; }

  private:
    std::string name_;
};

// Named "*"; it matches only a selector whose name is "*" as well.
class WildcardSelector final : public SimpleSelector {
  public:
    WildcardSelector() : SimpleSelector("*") {}

    SelectorKind kind() const override { return SelectorKind::wildcard; }
};

// element.class. The element text, which may be empty or hold combinators, is kept as the
// inherited name text; the name is the full text.
class DotSelector final : public SimpleSelector {
  public:
    DotSelector(std::string element, std::string className);

    const std::string& name() const override { return fullText_; }
    SelectorKind kind() const override { return SelectorKind::dot; }

    const std::string& element() const noexcept { return nameText(); }
    const std::string& className() const noexcept { return className_; }

  private:
    std::string className_;
    std::string fullText_;
};

// element#id, held like a DotSelector.
class HashSelector final : public SimpleSelector {
  public:
    HashSelector(std::string element, std::string id);

    const std::string& name() const override { return fullText_; }
    SelectorKind kind() const override { return SelectorKind::hash; }

    const std::string& element() const noexcept { return nameText(); }
    const std::string& id() const noexcept { return id_; }

  private:
    std::string id_;
    std::string fullText_;
};

using SelectorList = ObjectList<Selector>;

}  // namespace telvo::css
