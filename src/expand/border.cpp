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
void expandBorder(css::DeclarationList& list, std::string_view value,
                  css::ParseObserver* observer) {
    std::vector<std::string> widths;
    std::vector<std::string> styles;
    std::vector<std::string> colors;
    std::vector<std::size_t> offsets;
    std::vector<std::string> terms = splitTerms(value, observer != nullptr ? &offsets : nullptr);
    for (std::size_t i = 0; i < terms.size(); ++i) {
        std::string& term = terms[i];
        if (isLength(term)) {
            widths.push_back(std::move(term));
        } else if (css::isBorderStyleKeyword(term)) {
            styles.push_back(std::move(term));
        } else if (isColor(term)) {
            colors.push_back(std::move(term));
        } else if (const int pixels = borderWidthPixels(term); pixels != 0) {
            widths.push_back(pixelWidthText(pixels));
        } else if (observer != nullptr) {
            observer->termUnused(term, offsets[i]);
        }
    }
    distributeOverSides(list, widths, borderWidthSides, observer);
    distributeOverSides(list, styles, borderStyleSides, observer);
    distributeOverSides(list, colors, borderColorSides, observer);
}

}  // namespace telvo::expand
