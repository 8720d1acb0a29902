#include "export/value_text.h"

#include <charconv>
#include <cstring>
#include <stdexcept>

namespace telvo {

char* ValueText::room(std::size_t size) {
    if (size > text_.size() - size_) {
        throw std::length_error("declaration value");
    }
    return text_.data() + size_;
}

ValueText& ValueText::append(std::string_view text) {
    if (!text.empty()) {
        std::memcpy(room(text.size()), text.data(), text.size());
        size_ += text.size();
    }
    return *this;
}

ValueText& ValueText::appendNumber(double value) {
    constexpr std::size_t longest = 32;
    char* const at = room(longest);
    size_ = static_cast<std::size_t>(
        std::to_chars(at, at + longest, value, std::chars_format::general, 6).ptr - text_.data());
    return *this;
}

ValueText& ValueText::appendInteger(long long value) {
    constexpr std::size_t longest = 24;
    char* const at = room(longest);
    size_ = static_cast<std::size_t>(std::to_chars(at, at + longest, value).ptr - text_.data());
    return *this;
}

ValueText& ValueText::appendColor(std::uint32_t color) {
    constexpr char digits[] = "0123456789abcdef";
    char* at = room(7);
    *at++ = '#';
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned byte = (color >> shift) & 0xFF;
        *at++ = digits[byte >> 4];
        *at++ = digits[byte & 0xF];
    }
    size_ += 7;
    return *this;
}

}  // namespace telvo
