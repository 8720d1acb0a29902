// Anonymous mappings for large blocks. The system clears every page a block touches first; a
// mapping of whole huge pages has them faulted in and cleared 2 MiB at a time, which costs a
// fraction of doing so a page at a time.
#pragma once

#include <cstddef>

namespace telvo::platform::portable {

inline constexpr std::size_t hugePage = std::size_t{2} << 20;

std::size_t pageSize() noexcept;
// `bytes` rounded up to whole pages; 0 when that does not fit a size_t.
std::size_t pageLength(std::size_t bytes) noexcept;
// The length of a mapping for `bytes`: whole pages, and from half a huge page on whole huge
// pages, since one huge page costs less to fault in than half of it a page at a time; 0 when
// that does not fit a size_t.
std::size_t mappingLength(std::size_t bytes) noexcept;
// A mapping of mappingLength(bytes), zeroed; from a huge page on it starts at a huge page's
// boundary and asks for huge pages. Null when memory runs out.
void* mapPages(std::size_t bytes) noexcept;
// Asks for huge pages over the mapping of `length` bytes at `data`, when it is large enough to
// hold one.
void adviseHugePages(void* data, std::size_t length) noexcept;

}  // namespace telvo::platform::portable
