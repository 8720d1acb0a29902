// The text of a model object: for an object made in an arena, a view of the arena's copy;
// otherwise a copy of the object's own. Moving it keeps the text where it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <utility>

#include "css/model_arena.h"

namespace telvo::css {

class ModelText {
  public:
    ModelText() = default;
    // The pieces one behind the other, copied into `arena`, or into own storage when it is null.
    ModelText(std::initializer_list<std::string_view> pieces, ModelArena* arena) {
        const std::size_t size = joinedSize(pieces);
        if (size == 0) {
            return;
        }
        if (arena == nullptr || size > maxSize) {
            copyOwn(pieces, size);
            return;
        }
        data_ = arena->join(pieces).data();
        size_ = static_cast<std::uint32_t>(size);
    }
    // One piece, copied as one.
    ModelText(std::string_view text, ModelArena* arena) {
        if (text.empty()) {
            return;
        }
        if (arena == nullptr || text.size() > maxSize) {
            copyOwn({text}, text.size());
            return;
        }
        char* const copy = static_cast<char*>(arena->allocate(text.size(), 1));
        std::memcpy(copy, text.data(), text.size());
        data_ = copy;
        size_ = static_cast<std::uint32_t>(text.size());
    }
    explicit ModelText(std::string_view text) : ModelText(text, nullptr) {}
    // A view of `kept`, which an arena holds for longer than this text: several objects of one
    // arena share one copy this way.
    static ModelText viewOf(std::string_view kept) noexcept {
        ModelText text;
        text.data_ = kept.data();
        text.size_ = static_cast<std::uint32_t>(kept.size());
        return text;
    }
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

    // The same text for another object of `arena`: a view where this text is one (of a copy that
    // an arena holds), otherwise a copy as the constructor makes it.
    ModelText sharedIn(ModelArena* arena) const {
        return owned_ ? ModelText(view(), arena) : viewOf(view());
    }

  private:
    static constexpr std::size_t maxSize = std::numeric_limits<std::uint32_t>::max();

    // Into own storage; a text longer than 32 bits can count is refused.
    void copyOwn(std::initializer_list<std::string_view> pieces, std::size_t size);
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
