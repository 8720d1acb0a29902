// Median import throughput of whole style-sheet files through the exported function, beside a
// plain loop that classifies every byte of the same text: the limit any parser of it stays
// below. Prints one tab-separated line a file:
//   file  bytes  records  import_MB/s  classify_MB/s  checksum
// where the checksum is the FNV-1a hash of the whole result block, so that two builds can be
// compared byte for byte. With --peak it imports the first file once and prints instead
//   file  bytes  records  result_bytes  peak_resident_bytes
// (the peak working set in the Windows build).
#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "host_module.h"
#include "whole_file.h"

namespace {

using Clock = std::chrono::steady_clock;

std::uint64_t fnv1a(const unsigned char* data, std::size_t size) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (std::size_t i = 0; i < size; ++i) {
        h = (h ^ data[i]) * 0x100000001b3ULL;
    }
    return h;
}

struct ImportResult {
    std::uint32_t records = 0;
    std::size_t bytes = 0;
    std::uint64_t checksum = 0;
};

// One import; the result block is read (record count, and the checksum when asked) so that
// the call cannot be dropped.
ImportResult importOnce(const std::string& text, bool checksum) {
    const telvo::test::HostApi& api = telvo::test::hostApi();
    void* block = nullptr;
    if (api.import(nullptr, nullptr, text.c_str(), &block, nullptr, nullptr) != TELVO_OK) {
        std::fprintf(stderr, "import failed\n");
        std::exit(1);
    }
    const auto* data = static_cast<const unsigned char*>(api.globalLock(block));
    ImportResult result;
    std::memcpy(&result.records, data + 12, sizeof result.records);
    result.bytes = api.globalSize(block);
    if (checksum) {
        result.checksum = fnv1a(data, result.bytes);
    }
    api.globalUnlock(block);
    api.globalFree(block);
    return result;
}

// The classes a CSS tokenizer tells apart at every byte.
constexpr std::array<std::uint8_t, 256> byteClasses = [] {
    std::array<std::uint8_t, 256> table{};
    for (unsigned c = 0; c < 256; ++c) {
        if (c == ' ' || (c >= 0x09 && c <= 0x0D)) {
            table[c] = 1;
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '-' || c == '_' || c >= 0x80) {
            table[c] = 2;
        } else if (c == '{' || c == '}' || c == ';' || c == ':' || c == ',') {
            table[c] = 3;
        } else if (c == '/' || c == '*' || c == '"' || c == '\'' || c == '@') {
            table[c] = 4;
        } else {
            table[c] = 5;
        }
    }
    return table;
}();

// Counts the bytes of every class, one table load a byte; the counts are the result.
std::array<std::size_t, 8> classifyBytes(std::string_view text) {
    std::array<std::size_t, 8> counts{};
    for (const char c : text) {
        ++counts[byteClasses[static_cast<unsigned char>(c)]];
    }
    return counts;
}

template <typename F>
double medianSeconds(int runs, F&& run) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        run();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

long long peakResidentBytes() {
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<long long>(counters.PeakWorkingSetSize);
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<long long>(usage.ru_maxrss) * 1024;
#endif
}

// Enough runs for about two seconds of work, three at least.
int runsFor(double seconds) {
    return std::clamp(static_cast<int>(2.0 / std::max(seconds, 1e-6)), 3, 101);
}

}  // namespace

int main(int argc, char** argv) {
    bool peak = false;
    int first = 1;
    if (argc > 1 && std::string_view(argv[1]) == "--peak") {
        peak = true;
        first = 2;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: %s [--peak] file...\n", argv[0]);
        return 2;
    }
    if (peak) {
        const std::string text = readFile(argv[first]);
        const ImportResult result = importOnce(text, false);
        std::printf("%s\t%zu\t%u\t%zu\t%lld\n", argv[first], text.size(), result.records,
                    result.bytes, peakResidentBytes());
        return 0;
    }
    for (int i = first; i < argc; ++i) {
        const std::string text = readFile(argv[i]);
        const auto warm = Clock::now();
        const ImportResult result = importOnce(text, true);
        const double once = std::chrono::duration<double>(Clock::now() - warm).count();
        const double importSeconds = medianSeconds(runsFor(once), [&] {
            if (importOnce(text, false).records != result.records) {
                std::fprintf(stderr, "record count changed between runs\n");
                std::exit(1);
            }
        });
        std::size_t classified = 0;
        const double classifySeconds = medianSeconds(runsFor(once / 50), [&] {
            const auto counts = classifyBytes(text);
            std::size_t sum = 0;
            for (const std::size_t n : counts) {
                sum += n;
            }
            classified = sum;
        });
        if (classified != text.size()) {
            std::fprintf(stderr, "classification lost bytes\n");
            return 1;
        }
        const double megabytes = static_cast<double>(text.size()) / 1e6;
        std::printf("%s\t%zu\t%u\t%.1f\t%.1f\t%016llx\n", argv[i], text.size(), result.records,
                    megabytes / importSeconds, megabytes / classifySeconds,
                    static_cast<unsigned long long>(result.checksum));
    }
    return 0;
}
