// Sixteen bytes of text at once, with SSE2, which every x86-64 machine and both Windows builds
// have: which of them are a given byte, or at most one, as a vector whose bytes are all ones
// where the test holds, and that as the bits of a mask, the first byte the lowest bit.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>

namespace telvo::css::sixteen {

inline __m128i load(const char* at) noexcept {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

inline __m128i equal(__m128i bytes, char c) noexcept {
    return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c));
}

// The bytes from 0 to `high`, unsigned: those that a maximum with `high` leaves at `high`.
inline __m128i upTo(__m128i bytes, char high) noexcept {
    const __m128i limit = _mm_set1_epi8(high);
    return _mm_cmpeq_epi8(_mm_max_epu8(bytes, limit), limit);
}

inline unsigned maskOf(__m128i found) noexcept {
    return static_cast<unsigned>(_mm_movemask_epi8(found));
}

}  // namespace telvo::css::sixteen
#endif
