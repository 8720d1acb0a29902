#include <string>

#include "expand/declaration_intake.h"
#include "expand/shorthands.h"
#include "expand/split_terms.h"
#include "expand/value_classes.h"

namespace telvo::expand {

// {term " "}: the first colour term is kept, images, repetition and position are skipped.
void expandBackground(css::DeclarationList& list, std::string_view value) {
    for (std::string& term : splitTerms(value)) {
        if (isColor(term)) {
            addLonghand(list, "background-color", term);
            return;
        }
    }
}

}  // namespace telvo::expand
