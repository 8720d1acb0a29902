// A whole import through the exported function, on generated sheets of several sizes, as 8-bit
// text and as UTF-16 text, which the import first converts to the code page.
#include <benchmark/benchmark.h>

#include <cstring>

#include "host_module.h"
#include "sheet_generator.h"

namespace {

template <typename Text>
void importText(benchmark::State& state, const Text& sheet) {
    const telvo::test::HostApi& api = telvo::test::hostApi();
    std::uint32_t records = 0;
    for (auto _ : state) {
        void* result = nullptr;
        if (api.import(nullptr, nullptr, sheet.c_str(), &result, nullptr, nullptr) != TELVO_OK) {
            state.SkipWithError("import failed");
            break;
        }
        std::memcpy(&records, static_cast<const char*>(api.globalLock(result)) + 12,
                    sizeof records);
        api.globalUnlock(result);
        api.globalFree(result);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(sheet.size()));
    state.SetItemsProcessed(state.iterations() * std::int64_t{records});
    state.counters["records"] = records;
}

void importSheet(benchmark::State& state) {
    importText(state, telvo::bench::generateSheet(static_cast<std::size_t>(state.range(0))));
}

// The same sheet after a byte-order mark, one UTF-16 unit a byte; bytes processed count units.
void importUtf16Sheet(benchmark::State& state) {
    const std::string sheet = telvo::bench::generateSheet(static_cast<std::size_t>(state.range(0)));
    std::u16string wide = u"\uFEFF";
    for (const char c : sheet) {
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    }
    importText(state, wide);
}

BENCHMARK(importSheet)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(importUtf16Sheet)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
