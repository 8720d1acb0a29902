// What export reads of a host block and what it steps over, as docs/exchange-format.md states
// it: a zero-filled record, the table header's least length, tableSize and section names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "host_block_builder.h"
#include "hostformat/byte_order.h"
#include "hostformat/exchange_block.h"
#include "memory_export.h"

namespace telvo::test {
namespace {

namespace hf = hostformat;
namespace record = hf::record;

// A record whose fixed part is 0 but for its size, kind and name length.
Bytes zeroFilled(std::u16string_view name, std::uint16_t kind,
                 const std::function<void(hf::FixedPart&)>& setup = {}) {
    return makeRecord(name, [&](hf::FixedPart& f) {
        f = hf::FixedPart();
        f.set(record::styleKind, kind);
        if (setup) {
            setup(f);
        }
    });
}

std::string exported(const Bytes& document) {
    const MemoryExport result = exportInMemory(document);
    EXPECT_EQ(result.code, TELVO_OK);
    return std::string(result.text());
}

TEST(HostBlockReading, AZeroFilledParagraphStyleIsABulletListInBlack) {
    const std::string zeroRule =
        "P {\r\n\ttext-align: left;\r\n\tmargin: 0pt 0pt 0pt 0pt;\r\n\tlist-style-type: disc;"
        "\r\n\tlist-style-position: inside;\r\n\tfont-style: normal;\r\n\tcolor: #000000;"
        "\r\n\tbackground-color: #000000;\r\n}\r\n";
    EXPECT_EQ(exported(HostBlockBuilder().record(zeroFilled(u"P", 1)).build()), zeroRule);
    // The masks play no part in a paragraph style.
    const auto allBits = [](hf::FixedPart& f) {
        f.set(record::charMask, ~std::uint32_t{0});
        f.set(record::paraMask, ~std::uint32_t{0});
    };
    EXPECT_EQ(exported(HostBlockBuilder().record(zeroFilled(u"P", 1, allBits)).build()), zeroRule);
    // A character style reads its fields through charMask; a style of kind 0 is skipped.
    EXPECT_EQ(exported(HostBlockBuilder()
                           .record(zeroFilled(u"C", 2))
                           .record(zeroFilled(u"N", 0, allBits))
                           .build()),
              "");
    // "No list" and "no colour" leave what a paragraph style always gets.
    const Bytes unset = zeroFilled(u"P", 1, [](hf::FixedPart& f) {
        f.set(record::listKind, std::int16_t{record::noList});
        f.set(record::textColor, record::noTextColor);
        f.set(record::backColor, record::noBackColor);
    });
    EXPECT_EQ(exported(HostBlockBuilder().record(unset).build()),
              "P {\r\n\ttext-align: left;\r\n\tmargin: 0pt 0pt 0pt 0pt;\r\n\ttext-indent: 0pt;"
              "\r\n\tfont-style: normal;\r\n}\r\n");
}

TEST(HostBlockReading, TheTableHeaderHoldsItsFieldsInThirtyFourBytes) {
    // A host that takes the header H to be `length` bytes: it writes A = length and the count
    // at H + 32, then the record from H + length on, over whatever of the header lies there.
    struct Case {
        std::uint16_t length;
        TelvoFilterError code;
        bool exportsTheRecord;
    };
    const Case cases[] = {
        {0, TELVO_OK, false},
        {10, TELVO_OK, false},
        {33, TELVO_ERR_BAD_INPUT, false},
        {34, TELVO_OK, true},
    };
    const Bytes style =
        makeRecord(u"Body", [](hf::FixedPart& f) { f.set(record::italic, std::uint8_t{1}); });
    const Bytes document = HostBlockBuilder().record(style).build();
    const std::size_t header = document.size() - style.size() - 34;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        Bytes laidOut(document.begin(), document.end() - static_cast<std::ptrdiff_t>(style.size()));
        hf::write(laidOut.data() + header - hf::styletable::headerOffset, hf::styletable::lengthA,
                  c.length);
        laidOut.resize(std::max(laidOut.size(), header + c.length + style.size()));
        std::ranges::copy(style, laidOut.begin() + static_cast<std::ptrdiff_t>(header + c.length));
        laidOut.resize(header + std::max<std::size_t>(c.length + style.size(), 34));
        const MemoryExport result = exportInMemory(laidOut);
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.text().find("Body {") != std::string_view::npos, c.exportsTheRecord)
            << result.text();
        if (c.code == TELVO_OK && !c.exportsTheRecord) {
            EXPECT_EQ(result.text(), "");
        }
    }
}

TEST(HostBlockReading, TableSizeIsOnlyComparedWithFortyEight) {
    for (const std::uint32_t size : {49u, 50u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(size);
        EXPECT_NE(exported(HostBlockBuilder().tableSize(size).record(makeRecord(u"Body")).build())
                      .find("Body {"),
                  std::string::npos);
    }
}

TEST(HostBlockReading, ASectionNameIsSteppedOverUnread) {
    const Bytes style = makeRecord(u"Body");
    // A 0 unit inside the name.
    EXPECT_NE(
        exported(HostBlockBuilder().section(std::u16string(u"D\0c", 3), 4).record(style).build())
            .find("Body {"),
        std::string::npos);
    // No 0 unit after the name: the unit the walk steps over holds "x".
    Bytes unterminated = HostBlockBuilder().section(u"Doc", 4).record(style).build();
    hf::storeLe(unterminated.data() + hf::hostheader::size + hf::section::nameOffset + 2 * 3,
                std::uint16_t{u'x'});
    EXPECT_NE(exported(unterminated).find("Body {"), std::string::npos);
}

}  // namespace
}  // namespace telvo::test
