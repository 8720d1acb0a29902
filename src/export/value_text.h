// A declaration value built in place: texts, numbers and colours appended to a fixed buffer that
// holds every value the export writes (at most four numbers with their units and spaces).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace telvo {

class ValueText {
  public:
    ValueText& append(std::string_view text) {
        if (!text.empty()) {
            std::memcpy(room(text.size()), text.data(), text.size());
            size_ += text.size();
        }
        return *this;
    }
    // Another value's text; a short one is copied in one fixed-size piece.
    ValueText& append(const ValueText& other) noexcept {
        if (other.size_ <= shortText && text_.size() - size_ >= shortText) {
            std::memcpy(text_.data() + size_, other.text_.data(), shortText);
            size_ += other.size_;
            return *this;
        }
        return append(other.view());
    }
    // As a double prints on a text stream by default: at most 6 significant digits, fixed
    // notation unless the exponent is below -4 or 6 or above, no trailing zeros or point.
    ValueText& appendNumber(double value);
    // twentieths / 20 exactly as appendNumber prints it: points from twips.
    ValueText& appendTwentieths(long twentieths);
    ValueText& appendInteger(long long value);
    // "#rrggbb" in lower case from a 0x00BBGGRR colour; the top byte is ignored.
    ValueText& appendColor(std::uint32_t color);

    std::string_view view() const noexcept { return {text_.data(), size_}; }
    bool empty() const noexcept { return size_ == 0; }

  private:
    // Raises std::length_error when `size` more bytes do not fit.
    char* room(std::size_t size) {
        if (size > text_.size() - size_) {
            tooLong();
        }
        return text_.data() + size_;
    }
    [[noreturn]] static void tooLong();

    static constexpr std::size_t shortText = 16;

    std::array<char, 128> text_;
    std::size_t size_ = 0;
};

}  // namespace telvo
