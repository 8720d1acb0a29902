#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "base/text_encoding.h"
#include "hostformat/style_record.h"
#include "import_fixture.h"

namespace telvo::test {
namespace {

namespace record = hostformat::record;

// The wide face is the ANSI face through the code page, ASCII or not, up to the first 0 unit,
// and the rest of the field is 0.
TEST(CharacterMapping, TheWideFaceIsTheAnsiFaceWidened) {
    for (const std::string_view face : {"Arial", "Caf\xe9, serif",
                                        "\xdc"
                                        "ber Sans",
                                        "serif"}) {
        const std::string css = ".a { font-family: " + std::string(face) + " }";
        SCOPED_TRACE(css);
        const DecodedRecord r = importStyle(css);
        ASSERT_FALSE(r.face().empty());
        const std::u16string expected = toWide(r.face());
        const auto wide = r.fixed.area(record::fontNameW);
        for (std::size_t i = 0; i < wide.size() / 2; ++i) {
            const char16_t unit = i + 1 < expected.size() ? expected[i] : u'\0';
            EXPECT_EQ(hostformat::loadLe<std::uint16_t>(wide.data() + 2 * i), unit) << i;
        }
    }
}

}  // namespace
}  // namespace telvo::test
