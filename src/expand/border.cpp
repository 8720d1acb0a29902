#include "expand/shorthands.h"

namespace telvo::expand {

void expandBorder(css::DeclarationList&, std::string_view) {}

}  // namespace telvo::expand
