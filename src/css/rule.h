// A rule: its selectors and its declarations, both in the order in which they were written.
// The rule owns both; its destruction deletes the declarations from the last to the first,
// then the selectors from the last to the first. A rule can instead share the declarations of
// an earlier rule, the same objects, which that rule keeps owning.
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
    // A rule whose declarations are those of `earlier`, which must outlive it and whose
    // declarations must not change any more. The declarations are made where `arena` says once
    // they are asked for to be changed.
    Rule(ModelArena* arena, const Rule& earlier) : Rule(arena) {
        shared_ = &earlier.declarations();
    }

    SelectorList& selectors() noexcept { return selectors_; }
    const SelectorList& selectors() const noexcept { return selectors_; }
    // A rule that shares its declarations gets copies of its own first.
    DeclarationList& declarations() {
        if (shared_ != nullptr) {
            copySharedDeclarations();
        }
        return declarations_;
    }
    const DeclarationList& declarations() const noexcept {
        return shared_ != nullptr ? *shared_ : declarations_;
    }
    // Whether the declarations are another rule's.
    bool sharesDeclarations() const noexcept { return shared_ != nullptr; }

    // True when `selector` is not null and one of the rule's selectors matches it.
    bool matches(const Selector* selector) const;

  private:
    static std::pmr::memory_resource* storageOf(ModelArena* arena) noexcept {
        return arena != nullptr ? arena->resource() : std::pmr::new_delete_resource();
    }

    void copySharedDeclarations();

    // Declared in this order so that the declarations are destroyed first.
    SelectorList selectors_;
    DeclarationList declarations_;
    const DeclarationList* shared_ = nullptr;
};

}  // namespace telvo::css
