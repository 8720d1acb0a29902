// Builds host documents and style records byte by byte, as a host would lay them out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "block_layout.h"
#include "hostformat/style_record.h"

namespace telvo::test {

using Bytes = std::vector<std::byte>;

// A style record: the fixed part as `setup` leaves it (recordSize and nameLength are filled in),
// the name with its 0 unit, then `blocks`.
Bytes makeRecord(std::u16string_view name,
                 const std::function<void(hostformat::FixedPart&)>& setup = {},
                 std::span<const std::byte> blocks = {});

class HostBlockBuilder {
  public:
    HostBlockBuilder& version(std::uint16_t value);
    // Sections precede the style table; without any, one named "Doc" with 4 data bytes is used.
    HostBlockBuilder& section(std::u16string_view name, std::size_t dataLength);
    // An entry chain instead of the section chain: entries of the given variable lengths.
    HostBlockBuilder& entries(std::vector<std::uint32_t> variableLengths);
    // Bytes of the table header before the first record (A + B + C, at least 34).
    HostBlockBuilder& tableHeaderLength(std::uint16_t a, std::uint16_t b, std::uint16_t c);
    HostBlockBuilder& tableSize(std::uint32_t value);
    HostBlockBuilder& record(Bytes bytes);

    Bytes build() const;

  private:
    formatsupport::HostBlockLayout layout_;
    std::vector<Bytes> records_;
};

// Little-endian helpers for checks on raw blocks.
std::uint32_t load32(std::span<const std::byte> bytes, std::size_t offset);
std::uint16_t load16(std::span<const std::byte> bytes, std::size_t offset);
Bytes utf16Bytes(std::u16string_view text);

}  // namespace telvo::test
