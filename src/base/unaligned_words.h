// Eight and four bytes of a text read as one word, in the machine's byte order, from any
// address: for hashing and comparing texts a word at a time, where that order does not matter.
#pragma once

#include <cstdint>
#include <cstring>

namespace telvo::base {

inline std::uint64_t word8At(const char* at) noexcept {
    std::uint64_t word = 0;
    std::memcpy(&word, at, 8);
    return word;
}

inline std::uint32_t word4At(const char* at) noexcept {
    std::uint32_t word = 0;
    std::memcpy(&word, at, 4);
    return word;
}

}  // namespace telvo::base
