#include <string>

#include "css/value_keywords.h"
#include "expand/border_width_text.h"
#include "expand/declaration_intake.h"
#include "expand/shorthands.h"
#include "expand/split_terms.h"
#include "expand/value_classes.h"

namespace telvo::expand {

// {term " "}, each term a width, a border style or a colour; the rest are skipped.
void expandBorderSide(css::DeclarationList& list, std::string_view side, std::string_view value) {
    const std::string prefix = "border-" + std::string(side);
    const std::string width = prefix + "-width";
    for (std::string& term : splitTerms(value)) {
        if (isLength(term)) {
            addLonghand(list, width, term);
        } else if (const int pixels = borderWidthPixels(term); pixels != 0) {
            addLonghand(list, width, pixelWidthText(pixels));
        } else if (css::isBorderStyleKeyword(term)) {
            addLonghand(list, prefix + "-style", term);
        } else if (isColor(term)) {
            addLonghand(list, prefix + "-color", term);
        }
    }
}

}  // namespace telvo::expand
