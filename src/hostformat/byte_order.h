// Little-endian integers at any byte offset, as every field of the exchange format is stored.
#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace telvo::hostformat {

// On a little-endian machine the bytes are the value's own, copied as one piece.
template <std::integral T>
T loadLe(const std::byte* at) {
    using Unsigned = std::make_unsigned_t<T>;
    Unsigned value = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&value, at, sizeof value);
    } else {
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            value = static_cast<Unsigned>(
                value | static_cast<Unsigned>(std::to_integer<Unsigned>(at[i]) << (8 * i)));
        }
    }
    return std::bit_cast<T>(value);
}

template <std::integral T>
void storeLe(std::byte* at, T value) {
    auto bits = std::bit_cast<std::make_unsigned_t<T>>(value);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(at, &bits, sizeof bits);
    } else {
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            at[i] = static_cast<std::byte>(bits >> (8 * i));
        }
    }
}

// The little-endian value of `width` bytes, 1 to 8, for a field whose width is known only at run
// time.
inline std::uint64_t loadLeRun(const std::byte* at, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value |= std::uint64_t{std::to_integer<std::uint8_t>(at[i])} << (8 * i);
    }
    return value;
}

// Stores the low `width` bytes of `value`, 1 to 8.
inline void storeLeRun(std::byte* at, std::size_t width, std::uint64_t value) {
    for (std::size_t i = 0; i < width; ++i) {
        at[i] = static_cast<std::byte>(value >> (8 * i));
    }
}

// `value`, the bytes of a field `width` bytes wide (1 to 8), read as a two's complement number.
constexpr std::int64_t signExtend(std::uint64_t value, std::size_t width) {
    if (width >= 8) {
        return static_cast<std::int64_t>(value);
    }
    const std::uint64_t signBit = std::uint64_t{1} << (8 * width - 1);
    return static_cast<std::int64_t>((value ^ signBit) - signBit);
}

// A field of a binary layout: its offset from the start of the structure and, by its type, its
// width and signedness.
template <std::integral T>
struct Field {
    std::size_t offset;
    static constexpr std::size_t width = sizeof(T);
    constexpr std::size_t end() const { return offset + width; }
};

// A run of bytes of a binary layout.
struct Area {
    std::size_t offset;
    std::size_t size;
    constexpr std::size_t end() const { return offset + size; }
};

template <std::integral T>
T read(const std::byte* base, Field<T> field) {
    return loadLe<T>(base + field.offset);
}

template <std::integral T, std::integral V>
requires std::same_as<T, V>
void write(std::byte* base, Field<T> field, V value) {
    storeLe<T>(base + field.offset, value);
}

}  // namespace telvo::hostformat
