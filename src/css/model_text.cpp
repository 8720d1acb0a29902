#include "css/model_text.h"

#include <limits>
#include <stdexcept>

namespace telvo::css {

ModelText::ModelText(std::initializer_list<std::string_view> pieces, ModelArena* arena) {
    const std::size_t size = joinedSize(pieces);
    if (size > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("model text");
    }
    if (size == 0) {
        return;
    }
    if (arena != nullptr) {
        data_ = arena->join(pieces).data();
    } else {
        char* const text = new char[size];
        joinTo(text, pieces);
        data_ = text;
        owned_ = true;
    }
    size_ = static_cast<std::uint32_t>(size);
}

}  // namespace telvo::css
