// A rule: its selectors and its declarations, both in the order in which they were written.
// The rule owns both; its destruction deletes the declarations from the last to the first,
// then the selectors from the last to the first.
#pragma once

#include <utility>

#include "css/declarations.h"
#include "css/selectors.h"

namespace telvo::css {

class Rule {
  public:
    Rule() = default;
    Rule(SelectorList selectors, DeclarationList declarations)
        : selectors_(std::move(selectors)), declarations_(std::move(declarations)) {}

    SelectorList& selectors() noexcept { return selectors_; }
    const SelectorList& selectors() const noexcept { return selectors_; }
    DeclarationList& declarations() noexcept { return declarations_; }
    const DeclarationList& declarations() const noexcept { return declarations_; }

    // True when `selector` is not null and one of the rule's selectors matches it.
    bool matches(const Selector* selector) const;

  private:
    // Declared in this order so that the declarations are destroyed first.
    SelectorList selectors_;
    DeclarationList declarations_;
};

}  // namespace telvo::css
