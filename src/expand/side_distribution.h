// The distribution of one to four items over the four sides of a box, shared by the box-side
// shorthands and by each of the three lists of the border shorthand.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "css/declarations.h"
#include "expand/shorthands.h"

namespace telvo::expand {

// One item: all sides; two: top and bottom, right and left; three: top, right and left,
// bottom; four: top, right, bottom, left. Each side is stored through addLonghands, in the order
// of the count's row; no items, or more than four, store nothing. `count` is the number of
// items, of which the first min(count, 4) are in `items`. Items already found valid for the
// sides go through addValidLonghands instead.
enum class Items : bool { toValidate, valid };
void distributeOverSides(css::DeclarationList& list, std::span<const std::string_view> items,
                         std::size_t count, const BoxSides& sides, css::ParseObserver* observer,
                         Items judged = Items::toValidate);

}  // namespace telvo::expand
