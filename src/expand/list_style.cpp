#include "expand/shorthands.h"

namespace telvo::expand {

void expandListStyle(css::DeclarationList&, std::string_view) {}

}  // namespace telvo::expand
