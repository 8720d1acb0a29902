// The example sheets, the tool's test sheets and generated sheets, imported and their records
// exported again: the result blocks and the texts are compared, by size and hash, with one
// table that every build, Linux, x64 and x86 Windows, is checked against (golden/hashes.txt). A
// difference in the rounding of lengths, the printing of numbers or the width of sizes shows
// here, with the records that differ decoded. The generated sheet goes through every part of the
// import; feature.json is the readable golden that tells where a change lies.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "abi/golden_file.h"
#include "abi/hashed_golden.h"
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

struct Conversion {
    Outcome outcome;
    Bytes result;
    std::string exported;
};

// `text` ends in two 0 bytes, which end 8-bit and UTF-16 text alike.
Conversion convert(Bytes text) {
    text.resize(text.size() + 2);
    const HostApi& api = hostApi();
    Conversion c;
    Outcome& outcome = c.outcome;
    void* result = nullptr;
    outcome.code = api.import(nullptr, nullptr, text.data(), &result, nullptr, nullptr);
    if (outcome.code != TELVO_OK) {
        return c;
    }
    c.result = blockBytes(result);
    freeBlock(result);
    outcome.resultSize = c.result.size();
    outcome.resultHash = fnv1a(c.result);

    const MemoryExport exported = exportInMemory(hostDocumentOf(c.result));
    if (exported.code != TELVO_OK) {
        outcome.code = 0x10000 | exported.code;
        return c;
    }
    outcome.exportLength = exported.length;
    const auto written = std::span(exported.bytes).first(exported.length);
    outcome.exportHash = fnv1a(written);
    c.exported.assign(reinterpret_cast<const char*>(written.data()), written.size());
    return c;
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

Bytes sheetOf(const std::string& name) {
    if (name == "golden") {
        return asBytes(goldenSheet());
    }
    if (name == "numbers") {
        return asBytes(numbersSheet());
    }
    return fileBytes(std::string(TELVO_SOURCE_DIR "/") + name);
}

// The cases are the "sheets" lines of golden/hashes.txt: a file of the project, or "golden" and
// "numbers" for the generated sheets.
TEST(SheetsGolden, EveryBuildImportsAndExportsTheProjectsSheetsAlike) {
    const std::vector<HashedCase> cases = readHashedCases("sheets");
    std::vector<HashedCase> actual = cases;
    bool same = true;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const HashedCase& c = cases[i];
        SCOPED_TRACE(c.name);
        const Conversion conversion = convert(sheetOf(c.name));
        const Outcome& outcome = conversion.outcome;
        actual[i].expected = outcome;
        const bool sameResult = outcome.code == c.expected.code &&
                                outcome.resultSize == c.expected.resultSize &&
                                outcome.resultHash == c.expected.resultHash;
        if (sameResult) {
            const std::string digests = joinedLines(recordDigests(conversion.result));
            if (digests != readGolden(recordsFile(c.name))) {
                ADD_FAILURE() << goldenPath(recordsFile(c.name))
                              << " does not hold the digests of the result block; they are in "
                              << writeActual(recordsFile(c.name), digests);
            }
        }
        if (outcome == c.expected) {
            continue;
        }
        same = false;
        std::string difference;
        if (!sameResult && !conversion.result.empty()) {
            difference += decodedDifference(c.name, conversion.result);
        }
        if (outcome.exportLength != c.expected.exportLength ||
            outcome.exportHash != c.expected.exportHash) {
            difference += "the export differs; its text is in " +
                          writeActual(recordsFile(c.name) + ".css", conversion.exported) + "\n";
        }
        ADD_FAILURE() << "it gives " << outcome << " where " << goldenPath(hashesFile) << " holds "
                      << c.expected << "\n"
                      << difference;
    }
    if (!same) {
        ADD_FAILURE() << "the actual hashes are in " << writeActualHashes(actual)
                      << "; scripts/update-goldens.sh takes them in.";
    }
}

}  // namespace
}  // namespace telvo::test
