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
    ColorNameBuffer name;
    forEachTerm(value, [&](std::string_view term, std::size_t at) {
        if (colorTaken) {
            if (observer != nullptr) {
                observer->termUnused(term, at);
            }
        } else if (isColor(term)) {
            // What the colour test accepts, the validation of background-color accepts too.
            addValidLonghand(list, css::prop::backgroundColor, colorAsStored(term, name), observer);
            colorTaken = true;
        } else if (observer != nullptr) {
            observer->termUnused(asColorTestLeaves(term), at);
        }
    });
}

}  // namespace telvo::expand
