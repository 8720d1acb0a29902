#include <string>
#include <utility>
#include <vector>

#include "css/value_keywords.h"
#include "expand/border_width_text.h"
#include "expand/shorthands.h"
#include "expand/side_distribution.h"
#include "expand/split_terms.h"
#include "expand/value_classes.h"

namespace telvo::expand {

// {term " "}, each term a width, a border style or a colour; the rest are skipped.
void expandBorder(css::DeclarationList& list, std::string_view value) {
    std::vector<std::string> widths;
    std::vector<std::string> styles;
    std::vector<std::string> colors;
    for (std::string& term : splitTerms(value)) {
        if (isLength(term)) {
            widths.push_back(std::move(term));
        } else if (css::isBorderStyleKeyword(term)) {
            styles.push_back(std::move(term));
        } else if (isColor(term)) {
            colors.push_back(std::move(term));
        } else if (const int pixels = borderWidthPixels(term); pixels != 0) {
            widths.push_back(pixelWidthText(pixels));
        }
    }
    distributeOverSides(list, widths, borderWidthSides);
    distributeOverSides(list, styles, borderStyleSides);
    distributeOverSides(list, colors, borderColorSides);
}

}  // namespace telvo::expand
