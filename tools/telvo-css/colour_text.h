// Colours as text: "#rrggbb" for a colour, "none" for the field's no-colour value, "0x" and 8
// hex digits for any other value, whose meaning belongs to the host.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace telvo::tool {

// Text colours say "no colour" with 0x40000000, background colours with 0x50000000 or
// 0x80000000.
enum class ColourField { text, background };

std::string colourText(std::uint32_t value, ColourField field);
std::optional<std::uint32_t> parseColourText(std::string_view text, ColourField field);

}  // namespace telvo::tool
