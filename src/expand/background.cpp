#include <string>
#include <vector>

#include "expand/declaration_intake.h"
#include "expand/shorthands.h"
#include "expand/split_terms.h"
#include "expand/value_classes.h"

namespace telvo::expand {

// {term " "}: the first colour term is kept, images, repetition and position are skipped.
void expandBackground(css::DeclarationList& list, std::string_view value,
                      css::ParseObserver* observer) {
    std::vector<std::size_t> offsets;
    std::vector<std::string> terms = splitTerms(value, observer != nullptr ? &offsets : nullptr);
    bool colorTaken = false;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        if (!colorTaken && isColor(terms[i])) {
            addLonghand(list, css::prop::backgroundColor, terms[i], observer);
            colorTaken = true;
            if (observer == nullptr) {
                return;
            }
        } else if (observer != nullptr) {
            observer->termUnused(terms[i], offsets[i]);
        }
    }
}

}  // namespace telvo::expand
