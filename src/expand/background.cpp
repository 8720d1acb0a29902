/*
 * Reduces a background value to one background-color declaration and reports the other terms to
 * the observer, if there is one.
 */
#include <string>
#include <string_view>

#include "expand/declaration_intake.h"
#include "expand/shorthands.h"
#include "expand/split_terms.h"
#include "expand/value_classes.h"

namespace telvo::expand {

// {term " "}: the first colour term is kept, images, repetition and position are skipped.
void expandBackground(css::DeclarationList& list, std::string_view value,
                      css::ParseObserver* observer) {
    bool colorTaken = false;
    // isColor() may change the string it tests, so it gets a copy, and that copy is what is stored
    // or reported.
    std::string color;
    forEachTerm(value, [&](std::string_view term, std::size_t at) {
        if (colorTaken) {
            if (observer != nullptr) {
                observer->termUnused(term, at);
            }
        } else if (color.assign(term); isColor(color)) {
            addLonghand(list, css::prop::backgroundColor, color, observer);
            colorTaken = true;
        } else if (observer != nullptr) {
            observer->termUnused(color, at);
        }
    });
}

}  // namespace telvo::expand
