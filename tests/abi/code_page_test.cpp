// UTF-16 text meets the ANSI code page (Windows-1252) on the way in (the import text, converted
// before it is parsed) and on the way out (style names written as selectors). Both builds must
// convert as the platform does: the code page's own characters, then its best fit, then "?",
// one UTF-16 unit at a time.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "abi/golden_file.h"
#include "abi/hashed_golden.h"
#include "abi/memory_export.h"
#include "host_block_builder.h"
#include "host_module.h"
#include "result_block.h"

namespace telvo::test {
namespace {

std::vector<std::u16string> importedNames(std::u16string_view sheet) {
    std::u16string text(1, u'\uFEFF');
    text += sheet;
    std::vector<std::u16string> names;
    for (const DecodedRecord& r : decodeResult(importedBlock(text.c_str())).records) {
        names.push_back(r.wideName);
    }
    return names;
}

struct ExportedText {
    TelvoFilterError code;
    std::string text;
};

ExportedText exportStyle(std::u16string_view name) {
    const MemoryExport exported =
        exportInMemory(HostBlockBuilder().record(makeRecord(name)).build());
    return {exported.code, std::string(exported.text())};
}

TEST(CodePage, ImportConvertsTheSheetWithTheBestFit) {
    EXPECT_EQ(importedNames(u"p\u4E2D, a\uFF0Fb, x\u0141y, \u00E9\u20AC { color: red }"),
              (std::vector<std::u16string>{u"p?", u"a/b", u"xLy", u"\u00E9\u20AC"}));
}

TEST(CodePage, ExportWritesTheBestFitOfAStyleName) {
    const ExportedText fitted = exportStyle(u"x\u0141y");
    ASSERT_EQ(fitted.code, TELVO_OK);
    EXPECT_EQ(fitted.text.substr(0, 6), "xLy {\r");
    // The fullwidth solidus becomes "/", which no selector may hold.
    EXPECT_EQ(exportStyle(u"a\uFF0Fb").code, TELVO_ERR_BAD_STYLE_NAME);
}

TEST(CodePage, UnitsOfEveryBlockConvertAsThePlatformConverts) {
    struct Case {
        char16_t unit;
        char byte;          // written by export in "a?b {"
        char16_t nameUnit;  // the unit of that byte, in the imported record's name
    };
    const Case cases[] = {
        {0x0100, 'A', u'A'},       // Latin Extended-A
        {0x0191, '\x83', 0x0192},  // Latin Extended-B, onto a byte above 0x7F
        {0x01C0, '|', u'|'},       // Latin Extended-B
        {0x0301, '\xB4', 0x00B4},  // combining diacritical marks
        {0x03BC, '\xB5', 0x00B5},  // Greek
        {0x2010, '-', u'-'},       // general punctuation
        {0x2013, '\x96', 0x2013},  // general punctuation held by the code page
        {0x2074, '4', u'4'},       // superscripts
        {0x2248, '\x98', 0x02DC},  // mathematical operators, onto another character
        {0x2502, '\xA6', 0x00A6},  // box drawing
        {0x3008, '<', u'<'},       // CJK punctuation
        {0x4E2D, '?', u'?'},       // a CJK ideograph: no best fit
        {0xFF21, 'A', u'A'},       // fullwidth forms
        {0x0080, '?', u'?'},       // a C1 control outside the code page
        {0x0081, '\x81', 0x0081},  // an undefined byte's own control character
        {0xD800, '?', u'?'},       // a lone high surrogate
        {0xDFFF, '?', u'?'},       // a lone low surrogate
        {0xFFFD, '?', u'?'},       // specials
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << unsigned{c.unit});
        const std::u16string name = std::u16string(u"a") + c.unit + u"b";
        const ExportedText exported = exportStyle(name);
        ASSERT_EQ(exported.code, TELVO_OK);
        EXPECT_EQ(exported.text.substr(0, 5), std::string("a") + c.byte + "b {");
        EXPECT_EQ(importedNames(name + u" { color: red }"),
                  std::vector<std::u16string>{std::u16string(u"a") + c.nameUnit + u"b"});
    }
}

TEST(CodePage, ASurrogatePairBecomesTwoDefaultCharacters) {
    EXPECT_EQ(importedNames(u"a\U0001F600b { color: red }"), std::vector<std::u16string>{u"a??b"});
    const ExportedText exported = exportStyle(u"a\U0001F600b");
    ASSERT_EQ(exported.code, TELVO_OK);
    EXPECT_EQ(exported.text.substr(0, 6), "a??b {");
}

// One rule for every unit from 0x0001 to 0xFFFF, named by the unit's number so that every unit
// reaches a record of its own, the unit in the selector and in the face name. The figures (the
// "code-page" line of golden/hashes.txt) are those of the Windows DLL under Wine: the Linux build
// must give the same block.
TEST(CodePage, EveryUnitGivesTheResultBlockOfTheWindowsBuild) {
    std::u16string sheet = u"\uFEFF";
    for (unsigned unit = 1; unit <= 0xFFFF; ++unit) {
        const auto u = static_cast<char16_t>(unit);
        std::u16string number;
        for (int shift = 12; shift >= 0; shift -= 4) {
            number += u"0123456789abcdef"[(unit >> shift) & 0xF];
        }
        sheet += u"s" + number + u + u"b { font-family: c" + u + u"d }\n";
    }
    const Bytes block = importedBlock(sheet.c_str());
    EXPECT_EQ(decodeResult(block).records.size(), 65531u);
    // The digests stand for 64 records each, which keeps them a few kilobytes.
    constexpr std::size_t recordGroup = 64;
    const std::vector<HashedCase> cases = readHashedCases("code-page");
    ASSERT_EQ(cases.size(), 1u);
    HashedCase actual = cases[0];
    actual.expected.resultSize = block.size();
    actual.expected.resultHash = fnv1a(block);
    const std::string digests = joinedLines(recordDigests(block, recordGroup));
    if (actual.expected == cases[0].expected) {
        if (digests != readGolden(recordsFile(actual.name))) {
            ADD_FAILURE() << goldenPath(recordsFile(actual.name))
                          << " does not hold the digests of the block; they are in "
                          << writeActual(recordsFile(actual.name), digests);
        }
        return;
    }
    ADD_FAILURE() << "the block gives " << actual.expected << " where " << goldenPath(hashesFile)
                  << " holds " << cases[0].expected << "\n"
                  << decodedDifference(actual.name, block, recordGroup)
                  << "the actual hashes are in " << writeActualHashes({actual});
}

}  // namespace
}  // namespace telvo::test
