#include "expand/shorthands.h"

namespace telvo::expand {

void expandFont(css::DeclarationList&, std::string_view) {}

}  // namespace telvo::expand
