// ASCII case and spaces: CSS keywords are ASCII, and compared without case.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace telvo::adapt {

inline std::string asciiLower(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return out;
}

}  // namespace telvo::adapt
