// A property id with its value text, detached from any declaration object.
#pragma once

#include <string>

#include "css/properties.h"

namespace telvo::css {

struct PropertyEntry {
    PropertyId id = 0;
    std::string value;
};

}  // namespace telvo::css
