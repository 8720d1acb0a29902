#include "expand/shorthands.h"

namespace telvo::expand {

void expandBackground(css::DeclarationList&, std::string_view) {}

}  // namespace telvo::expand
