#include <algorithm>
#include <array>
#include <string>

#include "css/value_keywords.h"
#include "expand/declaration_intake.h"
#include "expand/shorthands.h"
#include "expand/split_terms.h"

namespace telvo::expand {
namespace {

namespace kw = css::kw;

// The marker types the import mapping knows; "none", "hebrew" and the east-Asian types are not
// among them.
constexpr std::array<css::ValueId, 14> markerTypes{
    kw::disc,       kw::circle,     kw::square,     kw::decimal,    kw::decimalLeadingZero,
    kw::lowerRoman, kw::upperRoman, kw::lowerGreek, kw::lowerAlpha, kw::lowerLatin,
    kw::upperAlpha, kw::upperLatin, kw::armenian,   kw::georgian,
};

bool isMarkerType(css::ValueId k) noexcept {
    return std::find(markerTypes.begin(), markerTypes.end(), k) != markerTypes.end();
}

}  // namespace

// {term " "}, each term a marker position or type keyword in lower case; other terms are skipped.
void expandListStyle(css::DeclarationList& list, std::string_view value,
                     css::ParseObserver* observer) {
    forEachTerm(value, [&](std::string_view term, std::size_t at) {
        const css::ValueId k = css::valueIdOf(term);
        if (k == kw::outside || k == kw::inside) {
            addLonghand(list, css::prop::listStylePosition, term, observer);
        } else if (isMarkerType(k)) {
            addLonghand(list, css::prop::listStyleType, term, observer);
        } else if (observer != nullptr) {
            observer->termUnused(term, at);
        }
    });
}

}  // namespace telvo::expand
