#include "import/value_memo.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace telvo::import {
namespace {

std::size_t reads = 0;

// A result that depends on every byte and on the length.
std::string readText(std::string_view text) {
    ++reads;
    return std::string(text);
}

using Memo = TextMemo<std::string, &readText, 32, 8>;

// Texts of every length up to past the longest remembered, and texts that differ from one
// another in one byte only, at every place: each gives what reading it gives, from the memo
// or read anew, through the slots taken by each other in turn.
TEST(ValueMemo, GivesWhatReadingGivesForEveryText) {
    std::vector<std::string> texts;
    for (std::size_t size = 1; size <= 40; ++size) {
        const std::string text(size, 'a');
        texts.push_back(text);
        for (std::size_t at = 0; at < size; ++at) {
            std::string other = text;
            other[at] = 'b';
            texts.push_back(other);
        }
    }
    Memo memo;
    for (int round = 0; round < 2; ++round) {
        for (const std::string& text : texts) {
            EXPECT_EQ(memo(text), text);
        }
    }
    EXPECT_EQ(memo(""), "");
}

TEST(ValueMemo, ReadsARepeatedTextOnce) {
    Memo memo;
    reads = 0;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(memo("1em"), "1em");
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(memo("rgba(0, 0, 0, 0.87)"), "rgba(0, 0, 0, 0.87)");
    }
    EXPECT_EQ(reads, 2u);
    const std::string tooLong(33, 'x');
    reads = 0;
    EXPECT_EQ(memo(tooLong), tooLong);
    EXPECT_EQ(memo(tooLong), tooLong);
    EXPECT_EQ(reads, 2u);
}

// A size keyword's length is a view of the text it came from, also from the memo.
TEST(ValueMemo, ASizeKeywordViewsItsOwnText) {
    ValueMemo memo;
    const std::string first = "x-small";
    const std::string second = "x-small";
    EXPECT_EQ(memo.length(first).keyword.data(), first.data());
    const values::LengthValue again = memo.length(second);
    EXPECT_EQ(again.unit, values::LengthUnit::SizeKeyword);
    EXPECT_EQ(again.keyword.data(), second.data());
    EXPECT_EQ(memo.length("12pt").unit, values::LengthUnit::Pt);
    EXPECT_EQ(memo.colour("red"), values::parseColor("red"));
    EXPECT_EQ(memo.colour("nothing"), values::noColor);
}

}  // namespace
}  // namespace telvo::import
