// The largest document the style table can count, with records that go through every part of
// the export: the length and the hash of the whole text are compared with the "export" line of
// golden/hashes.txt. Any change of a byte shows here; the finer tests tell where. Its 19 MB are
// too many for a readable golden (feature-export.css is the readable one): on a difference the
// test names the groups of rules that differ, from the digests beside the hashes, shows the first
// rule of each and writes the whole text beside the build.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "abi/golden_file.h"
#include "abi/hashed_golden.h"
#include "abi/memory_export.h"
#include "host_block_builder.h"
#include "host_module.h"

namespace telvo::test {
namespace {

namespace record = hostformat::record;

constexpr std::array<const char*, 6> faces{
    {"Arial", "Times New Roman", "", "Courier New", "Symbol", "Georgia"}};

constexpr std::array<std::int16_t, 9> listKinds{
    {record::listNotSet, record::noList, record::bulletList, record::decimalList,
     record::lowerAlphaList, record::upperAlphaList, record::upperRomanList, record::lowerRomanList,
     record::bulletList}};

constexpr std::array<std::uint8_t, 4> bullets{
    {record::roundBullet, record::circleBullet, record::squareBullet, 0x41}};

std::u16string styleName(std::size_t i) {
    std::string name;
    switch (i % 11) {
        case 0:
            name = "Heading " + std::to_string(i);
            break;
        case 3:
            name = "body";
            break;
        case 5:
            name = "[Normal]";
            break;
        default:
            name = 's';
            name += std::to_string(i);
    }
    return {name.begin(), name.end()};
}

void fill(hostformat::FixedPart& f, std::size_t i) {
    const auto n = static_cast<std::uint32_t>(i * 2654435761u);
    const auto s16 = [](auto value) { return static_cast<std::int16_t>(value); };
    const auto u16 = [](auto value) { return static_cast<std::uint16_t>(value); };
    f.set(record::styleKind, u16(i % 13 == 0 ? 0 : (n >> 3) % 3 == 0 ? 2 : 1));
    f.set(record::parentIndex, s16(i % 4 == 0 ? 0 : (i * 7) % (i + 1) + 1));
    f.set(record::fontSize, s16(-(n % 9) * 20 - 160 - (i % 3 == 0 ? 10 : 0)));
    f.set(record::fontWeight, s16((n >> 5) % 3 == 0 ? 700 : (n >> 5) % 3 == 1 ? 400 : 0));
    f.set(record::italic, static_cast<std::uint8_t>((n >> 7) & 1));
    f.set(record::underline, static_cast<std::uint8_t>((n >> 8) & 1));
    f.set(record::strikeout, static_cast<std::uint8_t>((n >> 9) % 3 == 0));
    const std::string face = faces[(n >> 11) % faces.size()];
    std::ranges::transform(face, f.area(record::fontNameA).begin(),
                           [](char c) { return static_cast<std::byte>(c); });
    f.set(record::textColor, (n >> 4) % 5 == 0 ? record::noTextColor : n & 0xFFFFFF);
    f.set(record::backColor, (n >> 6) % 4 == 0   ? record::noBackColor
                             : (n >> 6) % 4 == 1 ? record::noBackColorAlt
                                                 : (n >> 2) & 0xFFFFFF);
    f.set(record::paraFlags, u16((n & 0xC000) | ((n >> 13) & 0x00F9)));
    f.set(record::leftIndent, s16((n >> 10) % 7 * 180));
    f.set(record::rightIndent, s16((n >> 12) % 5 * 90));
    f.set(record::firstIndent, s16(static_cast<int>((n >> 14) % 9) * 60 - 240));
    f.set(record::spaceBefore, s16((n >> 15) % 4 * 120));
    f.set(record::spaceAfter, s16((n >> 16) % 6 * 55));
    f.set(record::lineSpacing, u16((n >> 17) % 4 == 0   ? 100
                                   : (n >> 17) % 4 == 1 ? 0x8000 | (n >> 18) % 400
                                                        : (n >> 18) % 300));
    f.set(record::borderFlags, u16((n >> 19) & 0x6F));
    f.set(record::borderWidth, u16((n >> 20) % 60));
    f.set(record::borderDistance, u16((n >> 21) % 80));
    f.set(record::listKind, listKinds[(n >> 22) % listKinds.size()]);
    f.set(record::listWord1, s16((n >> 23) % 5 * 100));
    f.set(record::listWord5, s16((n >> 24) % 3 * 200));
    f.set(record::bulletChar, bullets[(n >> 25) % bullets.size()]);
    f.set(record::charMask, (n >> 1) & 0x1BF);
    f.set(record::paraMask, (n >> 3) & 0x1F9FF);
}

// The digests stand for this many rules each, which keeps them a few kilobytes.
constexpr std::size_t ruleGroup = 64;

TEST(ExportGolden, TheLargestDocumentGivesTheSameTextAsBefore) {
    HostBlockBuilder builder;
    for (std::size_t i = 0; i < 65535; ++i) {
        builder.record(makeRecord(styleName(i), [i](hostformat::FixedPart& f) { fill(f, i); }));
    }
    const MemoryExport exported = exportInMemory(builder.build());
    ASSERT_EQ(exported.code, TELVO_OK);
    ASSERT_EQ(exported.bytes.size(), std::size_t{exported.length} + 1);
    const std::vector<HashedCase> cases = readHashedCases("export");
    ASSERT_EQ(cases.size(), 1u);
    HashedCase actual = cases[0];
    actual.expected.exportLength = exported.length;
    actual.expected.exportHash = fnv1a(std::span(exported.bytes).first(exported.length));
    const std::string digests = joinedLines(ruleDigests(exported.text(), ruleGroup));
    if (actual.expected == cases[0].expected) {
        if (digests != readGolden(recordsFile(actual.name))) {
            ADD_FAILURE() << goldenPath(recordsFile(actual.name))
                          << " does not hold the digests of the text; they are in "
                          << writeActual(recordsFile(actual.name), digests);
        }
        return;
    }
    ADD_FAILURE() << "the text gives " << actual.expected << " where " << goldenPath(hashesFile)
                  << " holds " << cases[0].expected << "\n"
                  << textDifference(actual.name, exported.text(), ruleGroup)
                  << "the whole text is in "
                  << writeActual(recordsFile(actual.name) + ".css", exported.text())
                  << "; the actual hashes are in " << writeActualHashes({actual});
}

}  // namespace
}  // namespace telvo::test
