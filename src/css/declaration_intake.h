// The seam between the grammar and the declaration intake: the grammar hands every name and
// value pair of a block to a function of this type, which appends what it makes to the block's
// list. The grammar never depends on what the intake does.
#pragma once

#include <string_view>

#include "css/declarations.h"
#include "css/properties.h"

namespace telvo::css {

class ParseObserver;

// Both texts are non-empty and stay the caller's; the intake copies what it keeps. The observer
// is null unless a diagnostic tool asked for one.
using DeclarationIntake = void (*)(DeclarationList& list, std::string_view name,
                                   std::string_view value, ParseObserver* observer);

// An intake of the properties of the property table only: the grammar looks the name up and
// hands on its id (never 0). Unobserved, it passes over the value of any other name unread;
// observed, it tells the observer of that name as unknownProperty.
using PropertyIntake = void (*)(DeclarationList& list, PropertyId id, std::string_view value,
                                ParseObserver* observer);

}  // namespace telvo::css
