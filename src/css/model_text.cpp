/*
 * Makes the heap copy that a ModelText owns.
 */
#include "css/model_text.h"

#include <stdexcept>

namespace telvo::css {

// Called from constructors, as it overwrites `data_` without releasing an earlier text.
void ModelText::copyOwn(std::initializer_list<std::string_view> pieces, std::size_t size) {
    if (size > maxSize) {
        throw std::length_error("model text");
    }
    char* const text = new char[size];
    joinTo(text, pieces);
    data_ = text;
    size_ = static_cast<std::uint32_t>(size);
    owned_ = true;
}

}  // namespace telvo::css
