#include <string_view>

#include "css/value_keywords.h"
#include "expand/border_width_text.h"
#include "expand/declaration_intake.h"
#include "expand/shorthands.h"
#include "expand/split_terms.h"
#include "expand/value_classes.h"

namespace telvo::expand {

// {term " "}, each term a width, a border style or a colour; the rest are skipped. Each test is
// one that the validation of the longhand it stores passes too.
void expandBorderSide(css::DeclarationList& list, const BorderSide& side, std::string_view value,
                      css::ParseObserver* observer) {
    ColorNameBuffer name;
    forEachTerm(value, [&](std::string_view term, std::size_t at) {
        if (isLength(term)) {
            addValidLonghand(list, side.width, term, observer);
        } else if (const int pixels = borderWidthPixels(term); pixels != 0) {
            addValidLonghand(list, side.width, pixelWidthText(pixels), observer);
        } else if (css::isBorderStyleKeyword(term)) {
            addValidLonghand(list, side.style, term, observer);
        } else if (isColor(term)) {
            addValidLonghand(list, side.color, colorAsStored(term, name), observer);
        } else if (observer != nullptr) {
            observer->termUnused(asColorTestLeaves(term), at);
        }
    });
}

}  // namespace telvo::expand
