// The text of a model object: for an object made in an arena, a view of the arena's copy;
// otherwise a copy of the object's own. Moving it keeps the text where it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "css/model_arena.h"

namespace telvo::css {

class ModelText {
  public:
    ModelText() = default;
    // The pieces one behind the other, copied into `arena`, or into own storage when it is null.
    ModelText(std::initializer_list<std::string_view> pieces, ModelArena* arena);
    explicit ModelText(std::string_view text) : ModelText({text}, nullptr) {}
    ModelText(const ModelText&) = delete;
    ModelText& operator=(const ModelText&) = delete;
    ModelText(ModelText&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)),
          size_(std::exchange(other.size_, 0)),
          owned_(std::exchange(other.owned_, false)) {}
    ModelText& operator=(ModelText&& other) noexcept {
        if (this != &other) {
            release();
            data_ = std::exchange(other.data_, nullptr);
            size_ = std::exchange(other.size_, 0);
            owned_ = std::exchange(other.owned_, false);
        }
        return *this;
    }
    ~ModelText() { release(); }

    std::string_view view() const noexcept { return {data_, size_}; }

  private:
    void release() noexcept {
        if (owned_) {
            delete[] data_;
        }
    }

    const char* data_ = nullptr;
    // Texts are parts of one input text, which the host hands over with a 32-bit length.
    std::uint32_t size_ = 0;
    bool owned_ = false;
};

}  // namespace telvo::css
