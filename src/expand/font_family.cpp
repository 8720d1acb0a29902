#include "expand/shorthands.h"

namespace telvo::expand {

void expandFontFamily(css::DeclarationList&, std::string_view) {}

}  // namespace telvo::expand
