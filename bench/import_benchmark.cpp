// A whole import through the exported function, on generated sheets of several sizes.
#include <benchmark/benchmark.h>

#include <cstring>

#include "host_module.h"
#include "sheet_generator.h"

namespace {

void importSheet(benchmark::State& state) {
    const std::string sheet = telvo::bench::generateSheet(static_cast<std::size_t>(state.range(0)));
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

BENCHMARK(importSheet)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
