/*
 * Builds the two small fixed-size extension blocks, one with a unit and a number, one with a
 * keyword code, each in a local array that is appended whole through appendBytes, so an observer
 * is told of it too.
 */
#include "import/style_mapping.h"

#include <array>

namespace telvo::import {

namespace extblock = hostformat::extblock;

void StyleMapping::appendValueBlock(extblock::Id id, extblock::Unit unit, std::int32_t value) {
    // Starts zeroed, so bytes that no write below covers go out as 0. The size stored is that of
    // the whole block, its size and id fields included.
    std::array<std::byte, extblock::value::size> block{};
    hostformat::write(block.data(), extblock::extSize,
                      static_cast<std::uint32_t>(extblock::value::size));
    hostformat::write(block.data(), extblock::extId, static_cast<std::uint32_t>(id));
    hostformat::write(block.data(), extblock::value::unit, static_cast<std::uint32_t>(unit));
    hostformat::write(block.data(), extblock::value::fixed3, extblock::value::fixed3Value);
    hostformat::write(block.data(), extblock::value::value, value);
    appendBytes(block);
}

void StyleMapping::appendKeywordBlock(extblock::Id id, std::uint32_t code) {
    std::array<std::byte, extblock::keyword::size> block{};
    hostformat::write(block.data(), extblock::extSize,
                      static_cast<std::uint32_t>(extblock::keyword::size));
    hostformat::write(block.data(), extblock::extId, static_cast<std::uint32_t>(id));
    hostformat::write(block.data(), extblock::keyword::code, code);
    appendBytes(block);
}

}  // namespace telvo::import
