// The memory of one style sheet's model. Objects and texts are carved in order from blocks that
// grow geometrically up to a bound; nothing is given back before the arena goes, and then the
// blocks go whole, back to the store of kept memory (base/kept_memory.h). Every object made in an
// arena is destroyed before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory_resource>
#include <new>
#include <string_view>

namespace telvo::css {

inline std::size_t joinedSize(std::initializer_list<std::string_view> pieces) noexcept {
    std::size_t size = 0;
    for (std::string_view piece : pieces) {
        size += piece.size();
    }
    return size;
}

// Copies the pieces one behind the other to `out`, which has room for joinedSize of them.
inline void joinTo(char* out, std::initializer_list<std::string_view> pieces) noexcept {
    for (std::string_view piece : pieces) {
        if (!piece.empty()) {
            std::memcpy(out, piece.data(), piece.size());
            out += piece.size();
        }
    }
}

class ModelArena final : public std::pmr::memory_resource {
  public:
    ModelArena() = default;
    ModelArena(const ModelArena&) = delete;
    ModelArena& operator=(const ModelArena&) = delete;
    ~ModelArena() override;

    // `alignment` is a power of two.
    void* allocate(std::size_t size, std::size_t alignment) {
        if (void* at = carve(size, alignment); at != nullptr) {
            return at;
        }
        return carveFromNewBlock(size, alignment);
    }
    // The pieces one behind the other, in storage that lasts as long as the arena.
    std::string_view join(std::initializer_list<std::string_view> pieces) {
        const std::size_t size = joinedSize(pieces);
        if (size == 0) {
            return {};
        }
        char* const text = static_cast<char*>(allocate(size, 1));
        joinTo(text, pieces);
        return {text, size};
    }
    std::pmr::memory_resource* resource() noexcept { return this; }

  private:
    struct Block {
        Block* previous;
        std::size_t size;
    };
    // Blocks grow from a size that suits a sheet of a few rules to a huge page, which the
    // system faults in at once (platform/portable/huge_pages.h).
    static constexpr std::size_t firstBlock = 4096;
    static constexpr std::size_t largestBlock = std::size_t{2} << 20;

    // Null when the current block has no room. Before the first block both ends are null: no
    // room, and a request of no bytes gets null as well.
    void* carve(std::size_t size, std::size_t alignment) noexcept {
        const auto next = reinterpret_cast<std::uintptr_t>(next_);
        const std::size_t skip = (0 - next) & (alignment - 1);
        const auto room = static_cast<std::size_t>(end_ - next_);
        if (skip > room || size > room - skip) {
            return nullptr;
        }
        char* const at = next_ + skip;
        next_ = at + size;
        return at;
    }
    // A request larger than the blocks gets a block of its own.
    void* carveFromNewBlock(std::size_t size, std::size_t alignment);

    void* do_allocate(std::size_t size, std::size_t alignment) override {
        return allocate(size, alignment);
    }
    void do_deallocate(void*, std::size_t, std::size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }

    Block* last_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
    std::size_t nextBlock_ = firstBlock;
};

// The base of the model's classes. `new T(...)` makes an object on the heap, `new (arena)
// T(...)` in a ModelArena; `delete` destroys either and gives heap memory back at once.
class ArenaObject {
  public:
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, ModelArena& arena) {
        return afterHeader(arena.allocate(headerSize + size, headerSize), fromArena);
    }
    static void* operator new(std::size_t size, std::align_val_t alignment) = delete;
    static void operator delete(void* object) noexcept {
        if (object == nullptr) {
            return;
        }
        auto* const block = static_cast<unsigned char*>(object) - headerSize;
        if (block[0] == fromHeap) {
            freeHeapBlock(block);
        }
    }
    // Only for a constructor that throws inside `new (arena) T(...)`.
    static void operator delete(void*, ModelArena&) noexcept {}

  private:
    // Every object is preceded by a header whose first byte tells where it was made. The model's
    // classes hold pointers and integers, none over-aligned (their aligned forms are deleted).
    static constexpr std::size_t headerSize = alignof(void*);
    enum Origin : unsigned char { fromHeap = 0, fromArena = 1 };

    static void* afterHeader(void* block, Origin origin) noexcept {
        auto* bytes = static_cast<unsigned char*>(block);
        bytes[0] = origin;
        return bytes + headerSize;
    }
    static void freeHeapBlock(void* block) noexcept;
};

}  // namespace telvo::css
