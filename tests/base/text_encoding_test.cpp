#include "base/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace telvo {
namespace {

TEST(TextEncoding, ConversionsKeepTheTerminator) {
    EXPECT_EQ(toAnsi(u"abc"), std::string("abc\0", 4));
    EXPECT_EQ(toWide("abc"), std::u16string(u"abc\0", 4));
    EXPECT_EQ(toAnsi(u""), std::string(1, '\0'));
    EXPECT_EQ(toWide(""), std::u16string(1, u'\0'));
    EXPECT_EQ(toWide("caf\xE9"), std::u16string(u"caf\u00E9\0", 5));
}

TEST(TextEncoding, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(toAnsi(u"a\u4E2Db"), std::string("a?b\0", 4));
}

// A byte of 0x80 or more at every position of texts shorter than a word, of whole words and of
// words with a rest.
TEST(TextEncoding, AsciiIsTestedAtEveryByte) {
    EXPECT_TRUE(isAscii(""));
    for (std::size_t length = 1; length <= 19; ++length) {
        std::string text(length, 'a');
        text.back() = '\x7f';
        EXPECT_TRUE(isAscii(text)) << length;
        for (std::size_t at = 0; at < length; ++at) {
            std::string high = text;
            high[at] = static_cast<char>(0x80 + at);
            EXPECT_FALSE(isAscii(high)) << length << ' ' << at;
        }
    }
}

TEST(NormaliseImportText, EightBitTextIsUsedAsItStands) {
    ImportText storage;
    const char* text = "p { color: red }";
    const std::string_view out = normaliseImportText(text, storage);
    EXPECT_EQ(out.data(), text);
    EXPECT_EQ(out, text);
}

TEST(NormaliseImportText, BothByteOrdersGiveTheSameText) {
    const char16_t native[] = {0xFEFF, u'h', u'1', u'{', 0x00E9, u'}', 0};
    char16_t swapped[std::size(native)];
    for (std::size_t i = 0; i < std::size(native); ++i) {
        swapped[i] = static_cast<char16_t>((native[i] >> 8) | (native[i] << 8));
    }
    ImportText a;
    ImportText b;
    EXPECT_EQ(normaliseImportText(native, a), "h1{\xE9}");
    EXPECT_EQ(normaliseImportText(swapped, b), "h1{\xE9}");
}

TEST(NormaliseImportText, TheMarkAloneGivesEmptyText) {
    const char16_t bomOnly[] = {0xFEFF, 0};
    ImportText storage;
    EXPECT_EQ(normaliseImportText(bomOnly, storage), "");
}

TEST(NormaliseImportText, EightBitTextStartingLikeAMarkIsTakenForUtf16) {
    // 0xFF 0xFE is the mark in little-endian order; "a" and a 0 byte make the next unit.
    const char text[] =
        "\xFF\xFE"
        "a\0\0";
    ImportText storage;
    EXPECT_EQ(normaliseImportText(text, storage), "a");
}

}  // namespace
}  // namespace telvo
