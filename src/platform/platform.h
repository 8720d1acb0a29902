// The operating-system services the filter uses, and nothing more. The win32 implementation
// forwards to the real API; the portable one emulates it (see docs/platform.md).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace telvo::platform {

// A global memory handle as the host sees it (an HGLOBAL).
using GlobalHandle = void*;

inline constexpr unsigned gmemMoveable = 0x0002;
inline constexpr unsigned gmemZeroInit = 0x0040;
inline constexpr unsigned gmemMoveableZeroInit = gmemMoveable | gmemZeroInit;

GlobalHandle globalAlloc(unsigned flags, std::size_t bytes);
// Null on failure, in which case the block is left as it was.
GlobalHandle globalReAlloc(GlobalHandle block, std::size_t bytes, unsigned flags);
void* globalLock(GlobalHandle block);
void globalUnlock(GlobalHandle block);
// 0 for a handle that is not a live block.
std::size_t globalSize(GlobalHandle block);
void globalFree(GlobalHandle block);

// Memory for the filter's own large blocks (the model's arenas, the name tables), given back to
// the system when it is freed: the C heap may keep a freed block of any size for the process, and
// nothing a call used is to stay resident after it. Throws std::bad_alloc.
void* allocateLargeBlock(std::size_t bytes);
// `bytes` is the size the block was allocated with.
void freeLargeBlock(void* block, std::size_t bytes) noexcept;
// The bytes the global memory keeps for reuse while no block holds them.
std::size_t keptGlobalMemory() noexcept;

// Pointer probes: they never fault, whatever the address. Null and low addresses are bad.
bool isReadable(const void* address, std::size_t bytes);
bool isWritable(void* address, std::size_t bytes);
// The length of a 0-terminated byte string readable up to and including its terminator.
std::optional<std::size_t> readableStringLength(const char* text);
// The number of units before the first 0 unit; 0 when the text cannot be read.
std::size_t wideStringLength(const void* text);

// File output through a host file handle (a file descriptor off Windows).
using FileHandle = void*;
// True when every byte was written.
bool writeFile(FileHandle file, std::span<const char> bytes);
// Cuts the file at its current position.
bool setEndOfFile(FileHandle file);

// Conversions with the system's ANSI code page. Each converts exactly the given elements into
// the output area and returns the number of elements written, or 0 when they do not fit.
std::size_t ansiToWide(std::string_view text, std::span<char16_t> out);
std::size_t wideToAnsi(std::u16string_view text, std::span<char> out);

// Locale-aware comparison of two 0-terminated ANSI strings, with the result sign of strcmp.
int compareAnsi(const char* left, const char* right);

// Shows the system's wait cursor; returns the cursor that was current before.
using CursorHandle = void*;
CursorHandle showWaitCursor();
void restoreCursor(CursorHandle previous);

// The screen's horizontal logical pixel density.
int screenPixelsPerInch();

// The system colour of the given index as 0x00BBGGRR.
std::uint32_t systemColor(int index);

}  // namespace telvo::platform
