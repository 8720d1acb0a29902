// The resident memory of a host process that imports one style sheet several times in a row:
// each time it reads the text, imports it through the exported Telvo_Import, frees the result
// block with the exported GlobalFree and frees the text. Whatever the process holds beyond its
// size before the first import is what the module and the C library keep after a call.
//
// The text lives in an anonymous mapping of its own, unmapped after the import, so that the
// host's own buffers leave nothing behind in the C library's heap to be counted with the
// module's. Prints one tab-separated line with the module loaded, before the first import, and
// one after every freed import:
//   when  resident_bytes  anonymous_bytes  resident_over_before  anonymous_over_before
// where resident is VmRSS of /proc/self/status and anonymous its RssAnon (heap and mappings,
// without the pages of the module's code and of the files read).
//
//   usage: import_resident FILE [IMPORTS]   (IMPORTS: 1 to 100, default 5)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

#include "host_module.h"

namespace {

struct Resident {
    long long total = 0;
    long long anonymous = 0;
};

// The "VmRSS:" and "RssAnon:" lines of /proc/self/status, given in kB.
Resident readResident() {
    std::ifstream status("/proc/self/status");
    Resident resident;
    std::string line;
    while (std::getline(status, line)) {
        const std::string_view view(line);
        long long* field = view.starts_with("VmRSS:")     ? &resident.total
                           : view.starts_with("RssAnon:") ? &resident.anonymous
                                                          : nullptr;
        if (field != nullptr) {
            *field = std::strtoll(line.c_str() + line.find(':') + 1, nullptr, 10) * 1024;
        }
    }
    if (resident.total == 0) {
        std::fprintf(stderr, "no VmRSS in /proc/self/status\n");
        std::exit(1);
    }
    return resident;
}

// The text of the file and its terminating 0 byte, in a mapping of its own.
class MappedText {
  public:
    explicit MappedText(const char* path) {
        const int fd = open(path, O_RDONLY | O_CLOEXEC);
        struct stat info {};
        if (fd < 0 || fstat(fd, &info) != 0) {
            std::fprintf(stderr, "cannot read %s\n", path);
            std::exit(2);
        }
        size_ = static_cast<std::size_t>(info.st_size) + 1;
        void* memory =
            mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) {
            std::fprintf(stderr, "cannot map %zu bytes\n", size_);
            std::exit(1);
        }
        data_ = static_cast<char*>(memory);
        std::size_t done = 0;
        while (done + 1 < size_) {
            const ssize_t got = read(fd, data_ + done, size_ - 1 - done);
            if (got <= 0) {
                std::fprintf(stderr, "cannot read %s\n", path);
                std::exit(2);
            }
            done += static_cast<std::size_t>(got);
        }
        close(fd);
    }
    MappedText(const MappedText&) = delete;
    MappedText& operator=(const MappedText&) = delete;
    ~MappedText() { munmap(data_, size_); }

    const char* data() const { return data_; }

  private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
};

void importOnce(const char* path) {
    const telvo::test::HostApi& api = telvo::test::hostApi();
    const MappedText text(path);
    void* block = nullptr;
    if (api.import(nullptr, nullptr, text.data(), &block, nullptr, nullptr) != TELVO_OK) {
        std::fprintf(stderr, "import of %s failed\n", path);
        std::exit(1);
    }
    if (api.globalFree(block) != nullptr) {
        std::fprintf(stderr, "GlobalFree of the result block failed\n");
        std::exit(1);
    }
}

void print(const std::string& when, const Resident& now, const Resident& before) {
    std::printf("%s\t%lld\t%lld\t%lld\t%lld\n", when.c_str(), now.total, now.anonymous,
                now.total - before.total, now.anonymous - before.anonymous);
}

}  // namespace

int main(int argc, char** argv) {
    int imports = 5;
    if (argc == 3) {
        const std::string_view count(argv[2]);
        const auto [end, error] =
            std::from_chars(count.data(), count.data() + count.size(), imports);
        if (error != std::errc{} || end != count.data() + count.size()) {
            imports = 0;
        }
    }
    if (argc < 2 || argc > 3 || imports < 1 || imports > 100) {
        std::fprintf(stderr, "usage: import_resident FILE [IMPORTS]\n");
        return 2;
    }
    telvo::test::hostApi();
    const Resident before = readResident();
    print("before", before, before);
    for (int i = 1; i <= imports; ++i) {
        importOnce(argv[1]);
        print("after " + std::to_string(i), readResident(), before);
    }
    return 0;
}
