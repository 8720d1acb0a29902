// The pixel length that a border-width keyword stands for in the border shorthands.
#pragma once

#include <string_view>

namespace telvo::expand {

// {digit} "px" for the pixel count of a border-width keyword: 2px for thin, 4px for medium,
// 6px for thick.
constexpr std::string_view pixelWidthText(int pixels) noexcept {
    return pixels == 2 ? "2px" : pixels == 4 ? "4px" : "6px";
}

}  // namespace telvo::expand
