// The edges of what export reads: the positions a parentIndex can name, and names that end
// without their 0 unit where the record, or the whole block, ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "expected_text.h"
#include "export_fixture.h"
#include "guarded_pages.h"
#include "hostformat/byte_order.h"

namespace telvo::test {
namespace {

using hostformat::FixedPart;
namespace record = hostformat::record;
namespace charbit = record::charbit;

void faceAndSize(FixedPart& f) {
    setFace(f, "Arial");
    f.set(record::fontSize, std::int16_t{-240});
    f.set(record::charMask, f.get(record::charMask) | charbit::fontName | charbit::fontSize);
}

TEST(ExportBoundaries, AParentIsAPositionFromTwoToTheRecordCount) {
    // Four records of the same face and size; the third, italic besides, names its parent.
    // Position 1 is never a parent, and the last record is one.
    struct Case {
        std::int16_t parentIndex;
        bool hasParent;
    };
    const std::size_t count = 4;
    const Case cases[] = {{-1, false}, {0, false},    {1, false},
                          {2, true},   {count, true}, {count + 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parentIndex);
        const Bytes child = characterStyle(u"Child", [&](FixedPart& f) {
            faceAndSize(f);
            f.set(record::italic, std::uint8_t{1});
            f.set(record::charMask, f.get(record::charMask) | charbit::italic);
            f.set(record::parentIndex, c.parentIndex);
        });
        const std::vector<Bytes> records{characterStyle(u"One", faceAndSize),
                                         characterStyle(u"Two", faceAndSize), child,
                                         characterStyle(u"Four", faceAndSize)};
        ASSERT_EQ(records.size(), count);
        const std::string base = ruleText("One", {"font-family: 'Arial'", "font-size: 12pt"});
        const std::string childRule =
            c.hasParent ? ruleText("Child", {"font-style: italic"})
                        : ruleText("Child", {"font-family: 'Arial'", "font-size: 12pt",
                                             "font-style: italic"});
        EXPECT_EQ(exportRecords(records),
                  base + ruleText("Two", {"font-family: 'Arial'", "font-size: 12pt"}) + childRule +
                      ruleText("Four", {"font-family: 'Arial'", "font-size: 12pt"}));
    }
}

// A record of `name` whose nameLength counts the name's units alone: no 0 unit follows.
Bytes unterminated(std::u16string_view name, const std::function<void(FixedPart&)>& setup) {
    Bytes bytes = characterStyle(name, setup);
    bytes.resize(bytes.size() - 2);
    hostformat::storeLe(bytes.data() + record::nameLength.offset,
                        static_cast<std::uint16_t>(2 * name.size()));
    hostformat::storeLe(bytes.data() + record::recordSize.offset,
                        static_cast<std::uint32_t>(bytes.size()));
    return bytes;
}

void italic(FixedPart& f) {
    f.set(record::italic, std::uint8_t{1});
    f.set(record::charMask, charbit::italic);
}

// Exports `block` laid out so that its last byte is the last one before a page that cannot be
// touched: a read past the block's end faults.
std::string exportAtPageEnd(const Bytes& block) {
    const GuardedPages pages(block.size() / GuardedPages::pageSize() + 1);
    EXPECT_NE(pages.data(), nullptr);
    if (pages.data() == nullptr) {
        return {};
    }
    auto* const start = reinterpret_cast<std::byte*>(pages.end()) - block.size();
    std::memcpy(start, block.data(), block.size());
    const std::span<const std::byte> bytes(start, block.size());
    hostformat::HostHeader header;
    header.version = hostformat::read(start, hostformat::hostheader::version);
    header.sectionCount = hostformat::read(start, hostformat::hostheader::sectionCount);
    header.sectionOffset = hostformat::read(start, hostformat::hostheader::sectionOffset);

    void* out = nullptr;
    css::Stylesheet sheet;
    hostformat::TextSink sink(reinterpret_cast<void*>(std::intptr_t{-1}), &out);
    exportStyles(bytes, header, 96, sheet, sink);
    sink.flush();
    platform::GlobalHandle text = sink.releaseBlock();
    std::string result(static_cast<const char*>(platform::globalLock(text)), sink.written());
    platform::globalUnlock(text);
    platform::globalFree(text);
    return result;
}

TEST(ExportBoundaries, ANameWithoutItsZeroUnitEndsWithItsRecord) {
    // Second in the table, italic as the first record and the third, which is based on it. The
    // names export compares: the default style's, skipped; body, whose children keep all.
    struct Case {
        std::u16string name;
        std::string rules;  // after the first record's
    };
    const Case cases[] = {
        {u"[NORMAL]", ""},
        {u"body",
         ruleText("body", {"font-style: italic"}) + ruleText("Based", {"font-style: italic"})},
        {u"Named", ruleText("Named", {"font-style: italic"})},
    };
    const Bytes first = characterStyle(u"First", italic);
    const std::string firstRule = ruleText("First", {"font-style: italic"});
    const Bytes based = characterStyle(u"Based", [](FixedPart& f) {
        italic(f);
        f.set(record::parentIndex, std::int16_t{2});
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        // Followed by a record, whose first bytes are not 0.
        EXPECT_EQ(exportRecords({first, unterminated(c.name, italic), based}), firstRule + c.rules);
        // The last bytes of the block.
        const std::string rules =
            c.name == u"body" ? ruleText("body", {"font-style: italic"}) : c.rules;
        EXPECT_EQ(
            exportAtPageEnd(
                HostBlockBuilder().record(first).record(unterminated(c.name, italic)).build()),
            firstRule + rules);
    }
}

}  // namespace
}  // namespace telvo::test
