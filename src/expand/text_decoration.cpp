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
void filterTextDecoration(css::DeclarationList& list, std::string_view value) {
    std::string kept;
    for (const std::string& term : splitTerms(value)) {
        if (isKnownDecoration(term)) {
            kept += term;
            kept += ' ';
        }
    }
    if (!kept.empty()) {
        addLonghand(list, "text-decoration", kept);
    }
}

}  // namespace telvo::expand
