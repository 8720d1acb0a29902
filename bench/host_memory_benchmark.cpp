// The host memory API of the module, through the exported functions: the calls a host and the
// filter make for every block, with many blocks live so that the lookup of a handle has a
// table to search.
#include <benchmark/benchmark.h>

#include <vector>

#include "host_module.h"

namespace {

// Blocks that stay live for the whole benchmark.
std::vector<void*> liveBlocks(const telvo::test::HostApi& api, std::int64_t count) {
    std::vector<void*> blocks;
    for (std::int64_t i = 0; i < count; ++i) {
        blocks.push_back(api.globalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 64));
    }
    return blocks;
}

void freeAll(const telvo::test::HostApi& api, const std::vector<void*>& blocks) {
    for (void* block : blocks) {
        api.globalFree(block);
    }
}

void lockAndUnlock(benchmark::State& state) {
    const telvo::test::HostApi& api = telvo::test::hostApi();
    const std::vector<void*> blocks = liveBlocks(api, state.range(0));
    std::size_t next = 0;
    for (auto _ : state) {
        void* block = blocks[next];
        next = next + 1 == blocks.size() ? 0 : next + 1;
        benchmark::DoNotOptimize(api.globalLock(block));
        benchmark::DoNotOptimize(api.globalSize(block));
        api.globalUnlock(block);
    }
    state.SetItemsProcessed(state.iterations());
    freeAll(api, blocks);
}

void allocateAndFree(benchmark::State& state) {
    const telvo::test::HostApi& api = telvo::test::hostApi();
    const std::vector<void*> blocks = liveBlocks(api, state.range(0));
    for (auto _ : state) {
        void* block = api.globalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 256);
        benchmark::DoNotOptimize(block);
        api.globalFree(block);
    }
    state.SetItemsProcessed(state.iterations());
    freeAll(api, blocks);
}

BENCHMARK(lockAndUnlock)->Arg(1)->Arg(10000);
BENCHMARK(allocateAndFree)->Arg(1)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
