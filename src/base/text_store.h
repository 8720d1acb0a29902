// Copies of byte strings that stay where they are until the store is destroyed: the owner of a
// NameTable keeps its names here. Texts are packed into chunks; a long one gets a chunk of its
// own.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace telvo::base {

class TextStore {
  public:
    static constexpr std::size_t chunkSize = 64 * 1024;

    std::string_view keep(std::string_view text) {
        if (text.empty()) {
            return {};
        }
        if (text.size() > left_) {
            if (text.size() > chunkSize / 4) {
                return copyInto(newChunk(text.size()), text);
            }
            next_ = newChunk(chunkSize);
            left_ = chunkSize;
        }
        const std::string_view kept = copyInto(next_, text);
        next_ += text.size();
        left_ -= text.size();
        return kept;
    }

  private:
    // The chunk is owned before the list grows, so that a failing growth frees it.
    char* newChunk(std::size_t size) {
        auto chunk = std::make_unique_for_overwrite<char[]>(size);
        chunks_.push_back(std::move(chunk));
        return chunks_.back().get();
    }

    static std::string_view copyInto(char* at, std::string_view text) noexcept {
        std::memcpy(at, text.data(), text.size());
        return {at, text.size()};
    }

    std::vector<std::unique_ptr<char[]>> chunks_;
    char* next_ = nullptr;
    std::size_t left_ = 0;
};

}  // namespace telvo::base
