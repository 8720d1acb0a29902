// A whole export through the exported function, on host documents of several sizes.
#include <benchmark/benchmark.h>

#include <string_view>

#include "host_block_builder.h"
#include "host_module.h"

namespace {

using telvo::test::Bytes;

// The fields depend on the index alone, so a given count builds the same document in both
// benchmarks and in each run.
Bytes document(std::size_t styles) {
    namespace record = telvo::hostformat::record;
    telvo::test::HostBlockBuilder builder;
    for (std::size_t i = 0; i < styles; ++i) {
        const std::string name = "Style " + std::to_string(i);
        builder.record(telvo::test::makeRecord(
            std::u16string(name.begin(), name.end()), [&](telvo::hostformat::FixedPart& f) {
                // Styles 0 and 1 get parent 0, styles 2 and 3 get parent 1, and so on, which makes
                // a deep tree of parents instead of a flat list. The last style of the largest
                // document, 65534, gets 32767, the highest value the signed 16-bit field can hold.
                f.set(record::parentIndex, static_cast<std::int16_t>(i / 2));
                // The cast of i % 10 to int keeps the arithmetic signed. The sizes run from -200
                // for i = 0 to -380 for i = 9, then repeat.
                f.set(record::fontSize,
                      static_cast<std::int16_t>(-200 - 20 * static_cast<int>(i % 10)));
                f.set(record::fontWeight, static_cast<std::int16_t>(i % 3 == 0 ? 700 : 400));
                f.set(record::listKind, std::int16_t{record::noList});
                // The values 0 to 15 run through each combination of the low four bits.
                f.set(record::borderFlags, static_cast<std::uint16_t>(i % 16));
                f.set(record::borderWidth, std::uint16_t{15});
                // The product is taken first and then masked to 24 bits: i = 1 gives 0x3779B1. The
                // multiplier is odd, so different indexes below 2^24 give different colours.
                f.set(record::textColor, static_cast<std::uint32_t>(i * 2654435761u & 0xFFFFFF));
            }));
    }
    return builder.build();
}

// The document and its host block are made once, before the timed loop. An iteration covers the
// export and the release of its text block.
void exportDocument(benchmark::State& state) {
    const Bytes bytes = document(static_cast<std::size_t>(state.range(0)));
    const telvo::test::HostApi& api = telvo::test::hostApi();
    void* host = telvo::test::makeHostBlock(bytes);
    std::uint32_t length = 0;
    bool checked = false;
    for (auto _ : state) {
        void* text = nullptr;
        if (api.exportStyles(host, TELVO_MEMORY_OUTPUT, &text, nullptr, &length) != TELVO_OK) {
            state.SkipWithError("export failed");
            break;
        }
        // Once: the block holds the text and its 0 byte, and the text ends a rule.
        if (!checked) {
            const auto* data = static_cast<const char*>(api.globalLock(text));
            // The order of the tests matters: length > 3 comes before data + length - 3 is formed.
            // A text of 120 bytes needs a block of exactly 121, with the rule's end at bytes 117
            // to 119.
            checked = api.globalSize(text) == std::size_t{length} + 1 && length > 3 &&
                      data[length] == '\0' && std::string_view(data + length - 3, 3) == "}\r\n";
            api.globalUnlock(text);
            if (!checked) {
                state.SkipWithError("unexpected export text");
                // The break skips the release at the end of the loop body, so the text is freed
                // here. The host block is still freed after the loop.
                api.globalFree(text);
                break;
            }
        }
        api.globalFree(text);
    }
    api.globalFree(host);
    // The length is that of the last export. It stands for all iterations because they export the
    // same block.
    state.SetBytesProcessed(state.iterations() * std::int64_t{length});
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// File mode: every export cuts the file at its start and writes the whole text again.
void exportDocumentToFile(benchmark::State& state) {
    const Bytes bytes = document(static_cast<std::size_t>(state.range(0)));
    const telvo::test::HostApi& api = telvo::test::hostApi();
    void* host = telvo::test::makeHostBlock(bytes);
    telvo::test::TempFile file;
    std::uint32_t length = 0;
    for (auto _ : state) {
        file.seek(0);
        if (api.exportStyles(host, file.handle(), nullptr, nullptr, &length) != TELVO_OK) {
            state.SkipWithError("export failed");
            break;
        }
    }
    api.globalFree(host);
    state.SetBytesProcessed(state.iterations() * std::int64_t{length});
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The style table counts its records in 16 bits: 65535 styles is the largest document.
BENCHMARK(exportDocument)
    ->Arg(1000)
    ->Arg(6553)
    ->Arg(30000)
    ->Arg(65535)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(exportDocumentToFile)
    ->Arg(1000)
    ->Arg(6553)
    ->Arg(30000)
    ->Arg(65535)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
