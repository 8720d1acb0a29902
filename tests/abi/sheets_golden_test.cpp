// The example sheets, the tool's test sheets and generated sheets, imported and their records
// exported again: the result blocks and the texts are compared, by size and hash, with one
// table that every build, Linux, x64 and x86 Windows, is checked against. A difference in the
// rounding of lengths, the printing of numbers or the width of sizes shows here.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "abi/golden_file.h"
#include "abi/memory_export.h"
#include "golden_sheet.h"
#include "host_block_builder.h"
#include "host_module.h"
#include "hostformat/byte_order.h"
#include "hostformat/exchange_block.h"

namespace telvo::test {
namespace {

namespace record = hostformat::record;
namespace resultheader = hostformat::resultheader;

// Lengths in every unit with one to three decimals, many of them at a twip boundary that
// rounding in more than 64 bits would cross, and numbers that the export prints in full.
std::string numbersSheet() {
    std::string sheet;
    const char* const units[] = {"pt", "px", "cm", "mm", "in", "pc"};
    for (int i = 0; i < 3000; ++i) {
        const std::string value = std::to_string(i / 100) + "." + std::to_string(i % 100 / 10) +
                                  std::to_string(i % 10) + (i % 3 == 0 ? "7" : "");
        const std::string unit = units[i % 6];
        const std::string other = units[(i + 1) % 6];
        sheet += ".n" + std::to_string(i) + " { margin-left: " + value + unit + "; text-indent: -" +
                 value + other + "; padding-top: " + value + unit + "; margin-bottom: " + value +
                 other + "; font-size: " + value + unit + "; line-height: " + value +
                 (i % 2 == 0 ? "%" : unit) + "; border-width: " + value + unit +
                 "; letter-spacing: " + value + other + "; width: " + value + "%; color: rgb(" +
                 std::to_string(i % 101) + "%, " + value + "%, 12.5%) }\n";
    }
    return sheet;
}

bool exportableName(std::span<const std::byte> name) {
    for (std::size_t i = 0; i + 1 < name.size(); i += 2) {
        const std::uint16_t unit = load16(name, i);
        if (unit < 0x80 &&
            std::string_view("#{}/@\\").find(static_cast<char>(unit)) != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

// The records of a result block as a host document: each record's fixed part and name. The
// records whose names the export refuses are left out.
Bytes hostDocumentOf(std::span<const std::byte> result) {
    HostBlockBuilder builder;
    std::size_t at = load32(result, resultheader::firstRecordOffset.offset);
    for (std::uint32_t n = load32(result, resultheader::recordCount.offset); n != 0;
         --n, at += load32(result, at + record::recordSize.offset)) {
        const std::size_t nameLength = load16(result, at + record::nameLength.offset);
        if (!exportableName(result.subspan(at + record::nameOffset, nameLength))) {
            continue;
        }
        Bytes bytes(
            result.begin() + static_cast<std::ptrdiff_t>(at),
            result.begin() + static_cast<std::ptrdiff_t>(at + record::fixedPartSize + nameLength));
        hostformat::write(bytes.data(), record::recordSize,
                          static_cast<std::uint32_t>(bytes.size()));
        builder.record(std::move(bytes));
    }
    return builder.build();
}

struct Outcome {
    std::uint32_t code = 0;
    std::size_t resultSize = 0;
    std::uint64_t resultHash = 0;
    std::size_t exportLength = 0;
    std::uint64_t exportHash = 0;

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << "{" << o.code << ", " << o.resultSize << ", 0x" << std::hex << o.resultHash
               << std::dec << ", " << o.exportLength << ", 0x" << std::hex << o.exportHash
               << std::dec << "}";
}

// `text` ends in two 0 bytes, which end 8-bit and UTF-16 text alike.
Outcome convert(Bytes text) {
    text.resize(text.size() + 2);
    const HostApi& api = hostApi();
    Outcome outcome;
    void* result = nullptr;
    outcome.code = api.import(nullptr, nullptr, text.data(), &result, nullptr, nullptr);
    if (outcome.code != TELVO_OK) {
        return outcome;
    }
    const Bytes block = blockBytes(result);
    freeBlock(result);
    outcome.resultSize = block.size();
    outcome.resultHash = fnv1a(block);

    const MemoryExport exported = exportInMemory(hostDocumentOf(block));
    if (exported.code != TELVO_OK) {
        outcome.code = 0x10000 | exported.code;
        return outcome;
    }
    outcome.exportLength = exported.length;
    outcome.exportHash = fnv1a(std::span(exported.bytes).first(exported.length));
    return outcome;
}

Bytes asBytes(const std::string& text) {
    Bytes bytes(text.size());
    std::memcpy(bytes.data(), text.data(), text.size());
    return bytes;
}

Bytes fileBytes(const std::string& path) {
    const std::optional<std::string> text = readFile(path);
    if (!text) {
        throw std::runtime_error("cannot read " + path);
    }
    return asBytes(*text);
}

TEST(SheetsGolden, EveryBuildImportsAndExportsTheProjectsSheetsAlike) {
    struct Case {
        const char* sheet;
        Outcome expected;
    };
    const Case cases[] = {
        {"examples/sample.css",
         {TELVO_OK, 3672, 0x53df6a390409ae46ULL, 2139, 0x398563c8ffc90bf7ULL}},
        {"tests/tool/data/explain.css",
         {TELVO_OK, 598, 0x14d97a98349da4adULL, 404, 0xa6409537fc7297b1ULL}},
        {"tests/tool/data/lint.css",
         {TELVO_OK, 854, 0xec12d09d6808ae79ULL, 373, 0x92dd87ff1d0f8c07ULL}},
        {"tests/tool/data/lint-cp1252.css",
         {TELVO_OK, 578, 0x929a47fc2d94864dULL, 0, 0xcbf29ce484222325ULL}},
        {"tests/tool/data/lint-utf16le.css",
         {TELVO_OK, 578, 0x929a47fc2d94864dULL, 0, 0xcbf29ce484222325ULL}},
        {"tests/tool/data/lint-utf16be.css",
         {TELVO_OK, 578, 0x929a47fc2d94864dULL, 0, 0xcbf29ce484222325ULL}},
        {"tests/tool/data/utf8.css",
         {TELVO_OK, 608, 0x8f4a12f067d6e1a7ULL, 409, 0x2cc3836eed4441aULL}},
        {"tests/tool/data/utf16le.css",
         {TELVO_OK, 608, 0x8f4a12f067d6e1a7ULL, 409, 0x2cc3836eed4441aULL}},
        {"tests/tool/data/utf16be.css",
         {TELVO_OK, 608, 0x8f4a12f067d6e1a7ULL, 409, 0x2cc3836eed4441aULL}},
        {"tests/tool/data/zero-byte.css",
         {TELVO_OK, 296, 0xed55affbc1d9f8a4ULL, 179, 0xb3d3db6b3021851eULL}},
        {"golden", {TELVO_OK, 4449984, 0xa44291799d2ca060ULL, 1975814, 0x8365f48eb5549331ULL}},
        {"numbers", {TELVO_OK, 1389796, 0x11a97f03ee63e218ULL, 698956, 0xe3aba78c7793152dULL}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        const std::string name = c.sheet;
        const Bytes text = name == "golden" ? asBytes(goldenSheet())
                           : name == "numbers"
                               ? asBytes(numbersSheet())
                               : fileBytes(std::string(TELVO_SOURCE_DIR "/") + name);
        EXPECT_EQ(convert(text), c.expected);
    }
}

}  // namespace
}  // namespace telvo::test
