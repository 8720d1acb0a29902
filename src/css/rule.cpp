/*
 * Detaches a rule from the declarations it shares, and matches a selector against its own.
 */
#include "css/rule.h"

#include <algorithm>

#include "css/model_factory.h"

namespace telvo::css {

void Rule::copySharedDeclarations() {
    const ModelFactory factory(declarations_.arena());
    declarations_.reserve(shared_->size());
    for (const auto& made : *shared_) {
        declarations_.append(factory.newDeclarationLike(*made));
    }
    // Cleared last, since the loop reads through it; from here declarations() returns the rule's
    // own list.
    shared_ = nullptr;
}

bool Rule::matches(const Selector* selector) const {
    return selector != nullptr && std::ranges::any_of(selectors_, [selector](const auto& own) {
               return own->matches(selector);
           });
}

}  // namespace telvo::css
