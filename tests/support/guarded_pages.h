// Memory that runs into a page that cannot be touched at all, for tests of pointer probes and of
// calls given pointers a host may get wrong.
#pragma once

#include <cstddef>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace telvo::test {

// `pages` pages that can be read and written, followed by one inaccessible page.
class GuardedPages {
  public:
    explicit GuardedPages(std::size_t pages) : bytes_(pages * pageSize()) {
#ifdef _WIN32
        data_ = static_cast<unsigned char*>(
            VirtualAlloc(nullptr, bytes_ + pageSize(), MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
#else
        void* mapping = mmap(nullptr, bytes_ + pageSize(), PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        data_ = mapping == MAP_FAILED ? nullptr : static_cast<unsigned char*>(mapping);
#endif
        if (data_ != nullptr) {
            protect(end(), pageSize(), false);
        }
    }
    GuardedPages(const GuardedPages&) = delete;
    GuardedPages& operator=(const GuardedPages&) = delete;
    ~GuardedPages() {
#ifdef _WIN32
        VirtualFree(data_, 0, MEM_RELEASE);
#else
        munmap(data_, bytes_ + pageSize());
#endif
    }

    static std::size_t pageSize() {
#ifdef _WIN32
        SYSTEM_INFO info{};
        GetSystemInfo(&info);
        return info.dwPageSize;
#else
        return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
    }

    // Null when the pages could not be had.
    unsigned char* data() const {
        return data_;
    }
    // The first byte that cannot be touched.
    unsigned char* end() const {
        return data_ + bytes_;
    }
    // The pages before the guard can be read from here on, but not written.
    void makeReadOnly() const {
        protect(data_, bytes_, true);
    }

  private:
    static void protect(unsigned char* from, std::size_t bytes, bool readable) {
#ifdef _WIN32
        DWORD old = 0;
        VirtualProtect(from, bytes, readable ? PAGE_READONLY : PAGE_NOACCESS, &old);
#else
        mprotect(from, bytes, readable ? PROT_READ : PROT_NONE);
#endif
    }

    std::size_t bytes_;
    unsigned char* data_ = nullptr;
};

}  // namespace telvo::test
