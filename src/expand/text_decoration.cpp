#include "expand/shorthands.h"

namespace telvo::expand {

void filterTextDecoration(css::DeclarationList&, std::string_view) {}

}  // namespace telvo::expand
