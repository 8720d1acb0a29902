// A rule: its selectors and its declarations, both in the order in which they were written.
// The rule owns both; its destruction deletes the declarations from the last to the first,
// then the selectors from the last to the first.
#pragma once

#include <memory_resource>
#include <utility>

#include "css/declarations.h"
#include "css/model_arena.h"
#include "css/selectors.h"

namespace telvo::css {

class Rule : public ArenaObject {
  public:
    Rule() = default;
    // Both lists keep their element pointers in `arena`, or on the heap when it is null.
    explicit Rule(ModelArena* arena)
        : selectors_(arena, storageOf(arena)), declarations_(arena, storageOf(arena)) {}
    Rule(SelectorList selectors, DeclarationList declarations)
        : selectors_(std::move(selectors)), declarations_(std::move(declarations)) {}

    SelectorList& selectors() noexcept { return selectors_; }
    const SelectorList& selectors() const noexcept { return selectors_; }
    DeclarationList& declarations() noexcept { return declarations_; }
    const DeclarationList& declarations() const noexcept { return declarations_; }

    // True when `selector` is not null and one of the rule's selectors matches it.
    bool matches(const Selector* selector) const;

  private:
    static std::pmr::memory_resource* storageOf(ModelArena* arena) noexcept {
        return arena != nullptr ? arena->resource() : std::pmr::new_delete_resource();
    }

    // Declared in this order so that the declarations are destroyed first.
    SelectorList selectors_;
    DeclarationList declarations_;
};

}  // namespace telvo::css
