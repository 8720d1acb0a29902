// Whether a media query list applies to the medium a sheet is adapted for.
#pragma once

#include <string_view>
#include <vector>

#include "css_tokens.h"

namespace telvo::adapt {

enum class Medium { print, screen, all };

// A query applies when its media type is the medium or "all" (or it names none) and it tests no
// feature; "not" turns a query without features round; "only" changes nothing. A query that
// tests a feature (width, orientation, colour scheme...) depends on the device and never applies,
// nor does one that cannot be read. For the medium "all" only the queries of every medium apply.
// The list applies when one of its queries does; an empty list applies.
bool mediaApplies(const std::vector<Token>& prelude, Medium medium);

}  // namespace telvo::adapt
