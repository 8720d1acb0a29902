// Loads the filter module as a host does and reaches its exports and the host memory API
// through function pointers only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "telvo/telvo17_css.h"

namespace telvo::test {

struct HostApi {
    void(TELVO_CALL* getFilterInfo)(void*);
    TelvoFilterError(TELVO_CALL* import)(void*, void*, const void*, void**, void*, void*);
    TelvoFilterError(TELVO_CALL* exportStyles)(void*, void*, void**, const void*, std::uint32_t*);
    void* (*globalAlloc)(unsigned, std::size_t);
    void* (*globalReAlloc)(void*, std::size_t, unsigned);
    void* (*globalLock)(void*);
    bool (*globalUnlock)(void*);
    std::size_t (*globalSize)(void*);
    // Null on success, the handle when it is no block.
    void* (*globalFree)(void*);
};

// The module loaded once for the test program.
const HostApi& hostApi();

// Global memory as the host makes and reads it.
void* makeHostBlock(std::span<const std::byte> bytes);
std::vector<std::byte> blockBytes(void* block);
void freeBlock(void* block);
// The result block of Telvo_Import for `text`, as the host receives it; raises
// std::runtime_error naming the code when the import fails.
std::vector<std::byte> importedBlock(const void* text);

// Memory that any access faults on: the probes must report it unusable.
void* unreadableAddress();

// A temporary file opened for writing, passed to export as the host's file handle.
class TempFile {
  public:
    TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile();

    void* handle() const { return handle_; }
    void write(std::string_view text);
    void seek(std::size_t position);
    std::string contents() const;

  private:
    std::string path_;
    void* handle_;
};

// A file handle whose every write fails.
void* readOnlyFileHandle();

}  // namespace telvo::test
