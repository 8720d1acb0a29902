// A declaration value built in place: texts, numbers and colours appended to a fixed buffer that
// holds every value the export writes (at most four numbers with their units and spaces).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace telvo {

class ValueText {
  public:
    ValueText& append(std::string_view text);
    // As a double prints on a text stream by default: at most 6 significant digits, fixed
    // notation unless the exponent is below -4 or 6 or above, no trailing zeros or point.
    ValueText& appendNumber(double value);
    ValueText& appendInteger(long long value);
    // "#rrggbb" in lower case from a 0x00BBGGRR colour; the top byte is ignored.
    ValueText& appendColor(std::uint32_t color);

    std::string_view view() const noexcept { return {text_.data(), size_}; }
    bool empty() const noexcept { return size_ == 0; }

  private:
    char* room(std::size_t size);

    std::array<char, 128> text_;
    std::size_t size_ = 0;
};

}  // namespace telvo
