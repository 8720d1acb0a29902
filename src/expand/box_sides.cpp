#include "expand/shorthands.h"

namespace telvo::expand {

void expandBoxSides(css::DeclarationList&, std::string_view, const BoxSideNames&) {}

}  // namespace telvo::expand
