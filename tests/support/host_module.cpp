/*
 * Finds the filter module's exports at run time and hands them out as a table of function
 * pointers, with helpers for memory blocks and files beside it. The first hostApi() call loads the
 * module and fills the table, and the block helpers all go through it. On Linux the Global
 * functions come from the module itself, so blocks made here and blocks the module returns are
 * handled by the same code.
 */
#include "host_module.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace telvo::test {
namespace {

#ifdef _WIN32
template <typename F>
F symbol(HMODULE module, const char* name) {
    auto* address = reinterpret_cast<void*>(GetProcAddress(module, name));
    if (address == nullptr) {
        throw std::runtime_error(std::string("missing export ") + name);
    }
    return reinterpret_cast<F>(address);
}

void* winAlloc(unsigned flags, std::size_t bytes) {
    return GlobalAlloc(flags, bytes);
}
void* winReAlloc(void* block, std::size_t bytes, unsigned flags) {
    return GlobalReAlloc(block, bytes, flags);
}
void* winLock(void* block) {
    return GlobalLock(block);
}
// False on the unlock that brings the lock count to zero, because GlobalUnlock returns zero then;
// false alone is no sign of failure.
bool winUnlock(void* block) {
    return GlobalUnlock(block) != 0;
}
std::size_t winSize(void* block) {
    return GlobalSize(block);
}
void* winFree(void* block) {
    return GlobalFree(block);
}

// The module is never unloaded, so the pointers stay usable for the rest of the program.
HostApi load() {
    HMODULE module = LoadLibraryA("telvo17_css.dll");
    if (module == nullptr) {
        throw std::runtime_error("cannot load telvo17_css.dll");
    }
    return {symbol<decltype(HostApi::getFilterInfo)>(module, "GetFilterInfo"),
            symbol<decltype(HostApi::import)>(module, "Telvo_Import"),
            symbol<decltype(HostApi::exportStyles)>(module, "Telvo_Export"),
            winAlloc,
            winReAlloc,
            winLock,
            winUnlock,
            winSize,
            winFree};
}
#else
template <typename F>
F symbol(void* module, const char* name) {
    void* address = dlsym(module, name);
    if (address == nullptr) {
        throw std::runtime_error(std::string("missing export ") + name);
    }
    F function;
    // dlsym returns an object pointer; copying its bytes gives a function pointer without a cast
    // that C++ supports only conditionally.
    std::memcpy(&function, &address, sizeof function);
    return function;
}

struct PosixApi {
    void* (*alloc)(unsigned, std::size_t);
    void* (*reAlloc)(void*, std::size_t, unsigned);
    void* (*lock)(void*);
    int (*unlock)(void*);
    std::size_t (*size)(void*);
    void* (*free)(void*);
};
PosixApi posix;

// HostApi holds plain function pointers, which cannot carry state, so this adapter from int to
// bool reads the file-level posix table. load() has to fill that table before the adapter is
// called.
bool posixUnlock(void* block) {
    return posix.unlock(block) != 0;
}

HostApi load() {
    // RTLD_NOW makes an unresolved function fail here instead of at a later call, and RTLD_LOCAL
    // keeps the module's names out of global lookup, so they are reached through the handle.
    void* module = dlopen(TELVO_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        throw std::runtime_error(std::string("cannot load the module: ") + dlerror());
    }
    posix = {symbol<decltype(PosixApi::alloc)>(module, "GlobalAlloc"),
             symbol<decltype(PosixApi::reAlloc)>(module, "GlobalReAlloc"),
             symbol<decltype(PosixApi::lock)>(module, "GlobalLock"),
             symbol<decltype(PosixApi::unlock)>(module, "GlobalUnlock"),
             symbol<decltype(PosixApi::size)>(module, "GlobalSize"),
             symbol<decltype(PosixApi::free)>(module, "GlobalFree")};
    return {symbol<decltype(HostApi::getFilterInfo)>(module, "GetFilterInfo"),
            symbol<decltype(HostApi::import)>(module, "Telvo_Import"),
            symbol<decltype(HostApi::exportStyles)>(module, "Telvo_Export"),
            posix.alloc,
            posix.reAlloc,
            posix.lock,
            posixUnlock,
            posix.size,
            posix.free};
}
#endif

}  // namespace

const HostApi& hostApi() {
    // When load() throws, the static stays uninitialised and the next call tries again.
    static const HostApi api = load();
    return api;
}

void* makeHostBlock(std::span<const std::byte> bytes) {
    const HostApi& api = hostApi();
    void* block = api.globalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
    if (block == nullptr) {
        throw std::runtime_error("GlobalAlloc failed");
    }
    if (!bytes.empty()) {
        std::memcpy(api.globalLock(block), bytes.data(), bytes.size());
        api.globalUnlock(block);
    }
    return block;
}

std::vector<std::byte> blockBytes(void* block) {
    const HostApi& api = hostApi();
    // The length is what the memory API reports, which on Windows can exceed the size asked for.
    const std::size_t size = api.globalSize(block);
    const auto* data = static_cast<const std::byte*>(api.globalLock(block));
    std::vector<std::byte> out(data, data + size);
    api.globalUnlock(block);
    return out;
}

void freeBlock(void* block) {
    hostApi().globalFree(block);
}

std::vector<std::byte> importedBlock(const void* text) {
    void* result = nullptr;
    const TelvoFilterError code =
        hostApi().import(nullptr, nullptr, text, &result, nullptr, nullptr);
    // The result is read only after success, and its bytes are copied before the block is freed,
    // so the caller has nothing to release.
    if (code != TELVO_OK) {
        throw std::runtime_error("import failed with code " + std::to_string(code));
    }
    std::vector<std::byte> bytes = blockBytes(result);
    freeBlock(result);
    return bytes;
}

#ifdef _WIN32
void* unreadableAddress() {
    static void* page = VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_NOACCESS);
    return page;
}

TempFile::TempFile() {
    char directory[MAX_PATH];
    char name[MAX_PATH];
    GetTempPathA(MAX_PATH, directory);
    GetTempFileNameA(directory, "tlv", 0, name);
    path_ = name;
    // GetTempFileNameA has already created the file, so CREATE_ALWAYS reopens it empty. Sharing
    // for reading lets contents() open the path while this handle is still open.
    handle_ = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                          CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}
TempFile::~TempFile() {
    // The handle does not share deletion, so it must be closed before the file can be deleted.
    CloseHandle(handle_);
    DeleteFileA(path_.c_str());
}
void TempFile::write(std::string_view text) {
    DWORD written = 0;
    WriteFile(handle_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}
void TempFile::seek(std::size_t position) {
    SetFilePointer(handle_, static_cast<LONG>(position), nullptr, FILE_BEGIN);
}

void* readOnlyFileHandle() {
    static std::string path = [] {
        char directory[MAX_PATH];
        char name[MAX_PATH];
        GetTempPathA(MAX_PATH, directory);
        GetTempFileNameA(directory, "tlr", 0, name);
        return std::string(name);
    }();
    static HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return handle;
}
#else
void* unreadableAddress() {
    static void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return page;
}

TempFile::TempFile() {
    std::string pattern = "/tmp/telvo-test-XXXXXX";
    // mkstemp replaces the X characters in place, so the path is stored only afterwards.
    const int fd = mkstemp(pattern.data());
    path_ = pattern;
    handle_ = reinterpret_cast<void*>(static_cast<std::intptr_t>(fd));
}
TempFile::~TempFile() {
    close(static_cast<int>(reinterpret_cast<std::intptr_t>(handle_)));
    unlink(path_.c_str());
}
void TempFile::write(std::string_view text) {
    const int fd = static_cast<int>(reinterpret_cast<std::intptr_t>(handle_));
    // The leading :: is needed because the member function hides the system call. A short write
    // counts as a failure, as does -1.
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        throw std::runtime_error("write failed");
    }
}
void TempFile::seek(std::size_t position) {
    lseek(static_cast<int>(reinterpret_cast<std::intptr_t>(handle_)), static_cast<off_t>(position),
          SEEK_SET);
}

void* readOnlyFileHandle() {
    // The device itself accepts writes; it is the read-only open mode that makes them fail. All
    // callers share this descriptor, so none may close it.
    static const int fd = open("/dev/null", O_RDONLY);
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(fd));
}
#endif

// Reads through a stream of its own, so the position of the host's handle does not move. The text
// is empty when the file cannot be opened.
std::string TempFile::contents() const {
    std::string text;
    if (std::FILE* in = std::fopen(path_.c_str(), "rb")) {
        char chunk[4096];
        std::size_t n = 0;
        while ((n = std::fread(chunk, 1, sizeof chunk, in)) != 0) {
            text.append(chunk, n);
        }
        std::fclose(in);
    }
    return text;
}

}  // namespace telvo::test
