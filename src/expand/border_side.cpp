/*
 * Splits the value of a single border side into terms and stores each as that side's width, style
 * or colour.
 */
#include <string>
#include <string_view>

#include "css/value_keywords.h"
#include "expand/border_width_text.h"
#include "expand/declaration_intake.h"
#include "expand/shorthands.h"
#include "expand/split_terms.h"
#include "expand/value_classes.h"

namespace telvo::expand {

// {term " "}, each term a width, a border style or a colour; the rest are skipped.
void expandBorderSide(css::DeclarationList& list, const BorderSide& side, std::string_view value,
                      css::ParseObserver* observer) {
    std::string color;
    // Matches are passed on at once and not counted, so "1px 2px" hands over two widths in that
    // order.
    forEachTerm(value, [&](std::string_view term, std::size_t at) {
        if (isLength(term)) {
            addLonghand(list, side.width, term, observer);
        } else if (const int pixels = borderWidthPixels(term); pixels != 0) {
            // Zero means no width keyword; "thin" gives 2 and is stored as "2px".
            addLonghand(list, side.width, pixelWidthText(pixels), observer);
        } else if (css::isBorderStyleKeyword(term)) {
            addLonghand(list, side.style, term, observer);
        } else if (color.assign(term); isColor(color)) {
            addLonghand(list, side.color, color, observer);
        } else if (observer != nullptr) {
            observer->termUnused(color, at);
        }
    });
}

}  // namespace telvo::expand
