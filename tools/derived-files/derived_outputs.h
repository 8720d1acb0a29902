// The files derived from the module's tables, by name.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace telvo::derived {

struct Output {
    std::string_view name;
    std::string (*make)();
};

std::string fuzzDictionary();

inline constexpr std::array outputs{
    Output{"css.dict", fuzzDictionary},
};

}  // namespace telvo::derived
