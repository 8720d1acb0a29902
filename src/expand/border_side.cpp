#include "expand/shorthands.h"

namespace telvo::expand {

void expandBorderSide(css::DeclarationList&, std::string_view, std::string_view) {}

}  // namespace telvo::expand
