// Converts one very large input and reports its size, the size of what came out, the time the
// conversion took and the peak resident memory of the process (the input included).
//   telvo_huge_input sheet MEGABYTES     import of a style sheet of about that size
//   telvo_huge_input selector CHARACTERS import of one rule with a selector of that length
//   telvo_huge_input name UNITS          export of a style whose name has that many units
//   telvo_huge_input records COUNT       export of a style table with that many records
#ifdef _WIN32
#include <windows.h>
// After windows.h, whose types it uses.
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "filter/call_frame.h"
#include "filter/export_job.h"
#include "filter/import_job.h"
#include "host_block_builder.h"
#include "platform/platform.h"

namespace {

using telvo::test::Bytes;
namespace record = telvo::hostformat::record;

struct Outcome {
    TelvoFilterError code = TELVO_OK;
    std::size_t outputBytes = 0;
};

Outcome importText(const std::string& text) {
    void* result = nullptr;
    Outcome outcome;
    outcome.code = telvo::runJob<telvo::ImportJob>(text.c_str(), &result);
    if (outcome.code == TELVO_OK) {
        outcome.outputBytes = telvo::platform::globalSize(result);
        telvo::platform::globalFree(result);
    }
    return outcome;
}

Outcome exportDocument(const Bytes& document) {
    namespace platform = telvo::platform;
    platform::GlobalHandle host =
        platform::globalAlloc(platform::gmemMoveableZeroInit, document.size());
    std::copy(document.begin(), document.end(),
              static_cast<std::byte*>(platform::globalLock(host)));
    platform::globalUnlock(host);
    void* out = nullptr;
    std::uint32_t length = 0;
    Outcome outcome;
    outcome.code = telvo::runJob<telvo::ExportJob>(host, reinterpret_cast<void*>(std::intptr_t{-1}),
                                                   &out, nullptr, &length);
    if (outcome.code == TELVO_OK) {
        outcome.outputBytes = length;
        platform::globalFree(out);
    }
    platform::globalFree(host);
    return outcome;
}

// Rules of about 100 bytes over 50000 distinct class names, so that names repeat and their
// declarations merge as in a real sheet.
std::string sheetOf(std::size_t megabytes) {
    std::string text;
    text.reserve(megabytes << 20);
    for (std::size_t i = 0; text.size() < (megabytes << 20); ++i) {
        text += ".c" + std::to_string(i % 50000) + ", h" + std::to_string(i % 6 + 1) +
                " { font: bold 12pt Arial; color: #" + std::to_string(100000 + i % 900000) +
                "; margin: 1pt " + std::to_string(i % 40) + "pt }\n";
    }
    return text;
}

Bytes documentOf(std::size_t records, std::size_t nameUnits) {
    telvo::test::HostBlockBuilder builder;
    for (std::size_t i = 0; i < records; ++i) {
        std::u16string name(nameUnits, u'N');
        const std::string number = std::to_string(i);
        name.replace(0, std::min(number.size(), nameUnits),
                     std::u16string(number.begin(), number.end()).substr(0, nameUnits));
        builder.record(telvo::test::makeRecord(name, [](telvo::hostformat::FixedPart& fixed) {
            fixed.set(record::fontSize, std::int16_t{-240});
            fixed.set(record::fontWeight, std::int16_t{700});
            fixed.set(record::charMask, record::charbit::fontSize | record::charbit::fontWeight);
        }));
    }
    return builder.build();
}

// The peak resident memory of the process.
unsigned long long peakKiB() {
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize / 1024;
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<unsigned long long>(usage.ru_maxrss);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s sheet|selector|name|records N\n", argv[0]);
        return 2;
    }
    const std::string kind = argv[1];
    std::size_t n = 0;
    const std::string_view count = argv[2];
    if (std::from_chars(count.data(), count.data() + count.size(), n).ec != std::errc{}) {
        std::fprintf(stderr, "not a count: %s\n", argv[2]);
        return 2;
    }
    std::size_t inputBytes = 0;
    std::function<Outcome()> convert;
    std::string text;
    Bytes document;
    if (kind == "sheet" || kind == "selector") {
        text = kind == "sheet" ? sheetOf(n) : std::string(n, 's') + " { color: red }";
        inputBytes = text.size();
        convert = [&] { return importText(text); };
    } else if (kind == "name" || kind == "records") {
        document = kind == "name" ? documentOf(1, n) : documentOf(n, 8);
        inputBytes = document.size();
        convert = [&] { return exportDocument(document); };
    } else {
        std::fprintf(stderr, "unknown input kind %s\n", kind.c_str());
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const Outcome outcome = convert();
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::printf("%-8s %10zu  code %2u  in %11zu B  out %11zu B  %8.3f s  peak %8llu KiB\n",
                kind.c_str(), n, static_cast<unsigned>(outcome.code), inputBytes,
                outcome.outputBytes, seconds.count(), peakKiB());
    return outcome.code == TELVO_OK ? 0 : 1;
}
