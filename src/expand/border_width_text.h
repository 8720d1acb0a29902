// The pixel length that a border-width keyword stands for in the border shorthands.
#pragma once

#include <string>

namespace telvo::expand {

// {digit} "px" for a positive pixel count, such as 2px for thin.
inline std::string pixelWidthText(int pixels) {
    return std::to_string(pixels) + "px";
}

}  // namespace telvo::expand
