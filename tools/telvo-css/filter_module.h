// The tool's calls into the filter: only the module's exported functions, and global memory
// made and freed as a host does.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "hostformat/byte_order.h"
#include "hostformat/exchange_block.h"
#include "hostformat/format_description.h"

namespace telvo::tool {

// A global memory block the tool owns: one it made for the filter, or one the filter handed
// over.
class GlobalBlock {
  public:
    explicit GlobalBlock(void* handle) : handle_(handle) {}
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;
    GlobalBlock(GlobalBlock&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    GlobalBlock& operator=(GlobalBlock&&) = delete;
    ~GlobalBlock();

    // A new movable block holding `bytes`.
    static GlobalBlock copyOf(std::span<const std::byte> bytes);

    void* handle() const { return handle_; }
    // The block's first bytes, at most `limit` of them.
    std::vector<std::byte> bytes(std::size_t limit) const;

  private:
    void* handle_;
};

// The block GetFilterInfo fills, as the module filled it when asked for all of it.
struct FilterInfo {
    std::array<std::byte, hostformat::filterinfo::fullSize> bytes{};

    // The little-endian value of a field of the block.
    std::uint32_t get(const hostformat::format::InfoField& field) const;
    template <std::integral T>
    T get(hostformat::Field<T> field) const {
        return hostformat::read(bytes.data(), field);
    }
};

FilterInfo filterInfo();

// Imports a style sheet; `text` ends in its terminator (a 0 byte, or a 0 unit for UTF-16).
// Returns the result block, blockSize bytes long. A failed import raises FilterFailure with the
// code's meaning.
std::vector<std::byte> importStyleSheet(std::span<const std::byte> text);

// Exports a host block in memory mode and returns the text. A failed export raises
// FilterFailure.
std::string exportToMemory(std::span<const std::byte> hostBlock);
// Exports a host block through a file handle (a file descriptor off Windows); returns the number
// of bytes written.
std::uint32_t exportToFile(std::span<const std::byte> hostBlock, void* fileHandle);

}  // namespace telvo::tool
