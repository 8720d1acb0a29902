#include <array>
#include <cstddef>
#include <string_view>

#include "css/value_keywords.h"
#include "expand/border_width_text.h"
#include "expand/shorthands.h"
#include "expand/side_distribution.h"
#include "expand/split_terms.h"
#include "expand/value_classes.h"
#include "values/ascii.h"

namespace telvo::expand {
namespace {

// The first four items of one of the three lists and the count of all of them.
struct SideItems {
    std::array<std::string_view, 4> items;
    std::size_t count = 0;

    bool full() const noexcept { return count >= items.size(); }
    void add(std::string_view item) noexcept {
        if (!full()) {
            items[count] = item;
        }
        ++count;
    }
};

}  // namespace

// {term " "}, each term a width, a border style or a colour; the rest are skipped. A colour is
// stored without trailing white space and a colour name lower-cased.
void expandBorder(css::DeclarationList& list, std::string_view value,
                  css::ParseObserver* observer) {
    SideItems widths;
    SideItems styles;
    SideItems colors;
    // The lower-cased names of the first four colours.
    std::array<ColorNameBuffer, 4> names;
    forEachTerm(value, [&](std::string_view term, std::size_t at) {
        const std::string_view trimmed = values::withoutTrailingSpace(term);
        if (isLength(term)) {
            widths.add(term);
        } else if (css::isBorderStyleKeyword(term)) {
            styles.add(term);
        } else if (isColor(trimmed)) {
            colors.add(colors.full() ? trimmed : colorAsStored(trimmed, names[colors.count]));
        } else if (const int pixels = borderWidthPixels(trimmed); pixels != 0) {
            widths.add(pixelWidthText(pixels));
        } else if (observer != nullptr) {
            observer->termUnused(asColorTestLeaves(term), at);
        }
    });
    // Each list holds only what the validation of its sides accepts: lengths and the pixel texts
    // of the width keywords, the border style keywords, colours (those accept any case).
    distributeOverSides(list, widths.items, widths.count, borderWidthSides, observer, Items::valid);
    distributeOverSides(list, styles.items, styles.count, borderStyleSides, observer, Items::valid);
    distributeOverSides(list, colors.items, colors.count, borderColorSides, observer, Items::valid);
}

}  // namespace telvo::expand
