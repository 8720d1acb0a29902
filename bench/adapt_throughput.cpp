// adapt of whole style-sheet files (Google Benchmark): the reader, the resolution and the
// rewrites, without the files' reading and writing.
//   adapt_throughput [benchmark options] FILE...
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "adapt_sheet.h"
#include "whole_file.h"

namespace {

void adaptFile(benchmark::State& state, const std::string& text) {
    std::size_t styles = 0;
    for (auto _ : state) {
        const telvo::adapt::AdaptResult result = telvo::adapt::adaptSheet(text, {});
        styles = result.styles;
        benchmark::DoNotOptimize(result.css.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.counters["styles"] = static_cast<double>(styles);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: adapt_throughput [benchmark options] FILE...\n");
        return 2;
    }
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(argc - 1));
    for (int i = 1; i < argc; ++i) {
        texts.push_back(readFile(argv[i]));
        benchmark::RegisterBenchmark(argv[i], adaptFile, texts.back())
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
