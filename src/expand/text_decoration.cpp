#include <array>
#include <string>
#include <string_view>

#include "expand/declaration_intake.h"
#include "expand/shorthands.h"
#include "expand/split_terms.h"

namespace telvo::expand {
namespace {

// Compared exactly; the import mapping knows no other decoration.
constexpr std::array<std::string_view, 3> knownDecorations{"line-through", "underline", "none"};

bool isKnownDecoration(std::string_view term) noexcept {
    for (std::string_view known : knownDecorations) {
        if (term == known) {
            return true;
        }
    }
    return false;
}

}  // namespace

// {term " "}: the terms line-through, underline and none, in their order and repeats included.
void filterTextDecoration(css::DeclarationList& list, std::string_view value,
                          css::ParseObserver* observer) {
    std::string kept;
    forEachTerm(value, [&](std::string_view term, std::size_t at) {
        if (isKnownDecoration(term)) {
            kept += term;
            kept += ' ';
        } else if (observer != nullptr) {
            observer->termUnused(term, at);
        }
    });
    if (!kept.empty()) {
        addLonghand(list, css::prop::textDecoration, kept, observer);
    }
}

}  // namespace telvo::expand
