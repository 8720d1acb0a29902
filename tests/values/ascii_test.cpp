#include "values/ascii.h"

#include <gtest/gtest.h>

#include <string>

namespace telvo::values {
namespace {

// Every byte at every position of a word and of the bytes behind the last word, beside its
// neighbours in the code table, which the carries of a word-wide test could disturb.
TEST(LowerAscii, LowersExactlyTheLettersAtEveryPosition) {
    for (std::size_t length : {std::size_t{1}, std::size_t{7}, std::size_t{8}, std::size_t{13}}) {
        for (unsigned byte = 0; byte < 256; ++byte) {
            std::string text(length, '@');
            for (std::size_t i = 0; i < length; ++i) {
                text[i] = static_cast<char>((byte + i) % 256);
            }
            std::string lowered(length, '\0');
            lowerAsciiInto(text, lowered.data());
            for (std::size_t i = 0; i < length; ++i) {
                ASSERT_EQ(lowered[i], toAsciiLower(text[i])) << length << ' ' << byte << ' ' << i;
            }
        }
    }
    std::string out(11, '\0');
    lowerAsciiInto("Solid RED-x", out.data());
    EXPECT_EQ(out, "solid red-x");
}

}  // namespace
}  // namespace telvo::values
