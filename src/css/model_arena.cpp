#include "css/model_arena.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

namespace telvo::css {
namespace {

// Every object is preceded by a header whose first byte tells where it was made. The model's
// classes hold pointers and integers, none over-aligned (their aligned forms are deleted).
constexpr std::size_t headerSize = alignof(void*);
enum Origin : unsigned char { heap = 0, arena = 1 };

void* afterHeader(void* block, Origin origin) noexcept {
    auto* bytes = static_cast<unsigned char*>(block);
    bytes[0] = origin;
    return bytes + headerSize;
}

}  // namespace

std::size_t joinedSize(std::initializer_list<std::string_view> pieces) noexcept {
    std::size_t size = 0;
    for (std::string_view piece : pieces) {
        size += piece.size();
    }
    return size;
}

void joinTo(char* out, std::initializer_list<std::string_view> pieces) noexcept {
    for (std::string_view piece : pieces) {
        if (!piece.empty()) {
            std::memcpy(out, piece.data(), piece.size());
            out += piece.size();
        }
    }
}

ModelArena::~ModelArena() {
    while (last_ != nullptr) {
        Block* const previous = last_->previous;
        ::operator delete(last_);
        last_ = previous;
    }
}

void* ModelArena::carveFromNewBlock(std::size_t size, std::size_t alignment) {
    constexpr std::size_t header = sizeof(Block);
    if (size > std::numeric_limits<std::size_t>::max() - header - alignment) {
        throw std::bad_alloc();
    }
    const std::size_t blockSize = std::max(nextBlock_, header + alignment + size);
    auto* const block = static_cast<Block*>(::operator new(blockSize));
    block->previous = last_;
    last_ = block;
    nextBlock_ = std::min(2 * nextBlock_, largestBlock);
    char* const start = reinterpret_cast<char*>(block);
    const std::size_t skip =
        (0 - reinterpret_cast<std::uintptr_t>(start + header)) & (alignment - 1);
    char* const at = start + header + skip;
    next_ = at + size;
    end_ = start + blockSize;
    return at;
}

std::string_view ModelArena::join(std::initializer_list<std::string_view> pieces) {
    const std::size_t size = joinedSize(pieces);
    if (size == 0) {
        return {};
    }
    char* const text = static_cast<char*>(allocate(size, 1));
    joinTo(text, pieces);
    return {text, size};
}

void* ArenaObject::operator new(std::size_t size) {
    static_assert(alignof(std::max_align_t) >= headerSize);
    return afterHeader(::operator new(headerSize + size), heap);
}

void* ArenaObject::operator new(std::size_t size, ModelArena& arena) {
    return afterHeader(arena.allocate(headerSize + size, headerSize), Origin::arena);
}

void ArenaObject::operator delete(void* object) noexcept {
    if (object == nullptr) {
        return;
    }
    auto* const block = static_cast<unsigned char*>(object) - headerSize;
    if (block[0] == heap) {
        ::operator delete(block);
    }
}

void ArenaObject::operator delete(void*, ModelArena&) noexcept {}

}  // namespace telvo::css
