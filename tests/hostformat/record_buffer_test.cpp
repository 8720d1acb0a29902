/*
 * Builds style records through RecordBuffer and checks the bytes of the result block. A record is
 * started by name, receives its extra bytes and fixed fields, and is finished; finishResult then
 * hands the whole block over as one OwnedBlock. The helpers run that sequence, and the tests read
 * the copied bytes back at computed offsets: a 16-byte header, then records of 274 fixed bytes,
 * the name with its zero unit, and the appended bytes. Sizes near 63000 and 70000 make the block
 * grow while records are already in it.
 */
#include "hostformat/record_buffer.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/filter_error.h"
#include "host_block_builder.h"
#include "hostformat/exchange_block.h"
#include "platform/fault_injection.h"
#include "platform/platform.h"

namespace telvo::hostformat {
namespace {

using test::Bytes;

// The two added bytes are the terminating zero unit, which counts as part of the name: u"h1"
// becomes 6 bytes and u"" becomes 2.
Bytes nameBytes(std::u16string_view name) {
    Bytes bytes = test::utf16Bytes(name);
    bytes.resize(bytes.size() + 2);
    return bytes;
}

// The length comes from the global block itself, so the size checks on the copy also show whether
// the block was trimmed. The bytes are copied before the unlock, and the block stays with the
// caller.
Bytes bytesOf(const OwnedBlock& block) {
    const std::size_t size = platform::globalSize(block.get());
    const auto* data = static_cast<const std::byte*>(platform::globalLock(block.get()));
    Bytes bytes(data, data + size);
    platform::globalUnlock(block.get());
    return bytes;
}

// Takes the finished result block and frees it.
Bytes finish(RecordBuffer& buffer) {
    // The temporary block lives until the end of this full expression, so the copy is complete
    // before the block is released.
    return bytesOf(buffer.finishResult());
}

void addRecord(RecordBuffer& buffer, std::u16string_view name, std::size_t extraBytes) {
    const Bytes nameData = nameBytes(name);
    buffer.startRecord(nameData);
    buffer.appendBytes(Bytes(extraBytes, std::byte{0x11}));
    // Set after the append on purpose: the append may have grown the block, and the value must
    // still land in the fixed part of this record.
    buffer.fixedPart().set(record::fontWeight, std::int16_t{700});
    buffer.finishRecord();
}

TEST(RecordBuffer, AnEmptyResultIsTheHeaderAlone) {
    RecordBuffer buffer;
    const Bytes result = finish(buffer);
    ASSERT_EQ(result.size(), 16u);
    // Offset 0 holds the size of the whole result, which equals the header size here because there
    // are no records; the record count is at offset 12.
    EXPECT_EQ(test::load32(result, 0), 16u);
    EXPECT_EQ(test::load32(result, 4), 16u);
    EXPECT_EQ(test::load32(result, 8), 100u);
    EXPECT_EQ(test::load32(result, 12), 0u);
}

TEST(RecordBuffer, RecordsFollowTheHeaderWithTheirFinalFixedPart) {
    RecordBuffer buffer;
    addRecord(buffer, u"h1", 24);
    addRecord(buffer, u"p", 0);
    const Bytes result = finish(buffer);
    // The first record is 274 + 6 + 24 = 304 bytes and the second 274 + 4 = 278, so the result is
    // 598 bytes long.
    const std::size_t first = 274 + 6 + 24;
    const std::size_t second = 274 + 4;
    ASSERT_EQ(result.size(), 16 + first + second);
    EXPECT_EQ(test::load32(result, 0), result.size());
    EXPECT_EQ(test::load32(result, 12), 2u);

    const RecordView h1(result.data() + 16);
    EXPECT_EQ(h1.get(record::recordSize), first);
    EXPECT_EQ(h1.get(record::nameLength), 6u);
    // The helper sets just the font weight, so both colours must still hold the values a new
    // record starts with.
    EXPECT_EQ(h1.get(record::textColor), record::noTextColor);
    EXPECT_EQ(h1.get(record::backColor), record::noBackColor);
    EXPECT_EQ(h1.get(record::fontWeight), 700);
    EXPECT_EQ(h1.name(), u"h1");
    const RecordView p(result.data() + 16 + first);
    EXPECT_EQ(p.get(record::recordSize), second);
    EXPECT_EQ(p.name(), u"p");
}

TEST(RecordBuffer, ARecordLargerThanTheFirstBlockGrowsItAndTheResultIsTrimmed) {
    RecordBuffer buffer;
    addRecord(buffer, u"big", 70000);
    // Before finishing, the capacity may exceed the 70298 bytes in use, hence the lower bound; the
    // finished block must match exactly.
    EXPECT_GE(buffer.capacity(), 16 + 274 + 8 + 70000u);
    const Bytes result = finish(buffer);
    EXPECT_EQ(result.size(), 16 + 274 + 8 + 70000u);
}

// Records before and after one that grows the block alone keep their order and their bytes.
TEST(RecordBuffer, RecordsAroundALargeOneStayInOrder) {
    RecordBuffer buffer;
    addRecord(buffer, u"a", 100);
    addRecord(buffer, u"big", 70000);
    addRecord(buffer, u"b", 63000);
    addRecord(buffer, u"c", 10);
    const Bytes result = finish(buffer);
    // The records take 378, 70282, 63278 and 288 bytes, so with the header they start at offsets
    // 16, 394, 70676 and 133954.
    const std::size_t sizes[] = {274 + 4 + 100, 274 + 8 + 70000, 274 + 4 + 63000, 274 + 4 + 10};
    const std::u16string_view names[] = {u"a", u"big", u"b", u"c"};
    ASSERT_EQ(result.size(), 16 + sizes[0] + sizes[1] + sizes[2] + sizes[3]);
    EXPECT_EQ(test::load32(result, 12), 4u);
    std::size_t at = 16;
    for (std::size_t i = 0; i < 4; ++i) {
        const RecordView view(result.data() + at);
        EXPECT_EQ(view.get(record::recordSize), sizes[i]) << i;
        EXPECT_EQ(view.name(), names[i]) << i;
        EXPECT_EQ(view.get(record::fontWeight), 700) << i;
        // The last byte of a record is appended data, as each one here has some. A wrong size or a
        // shifted copy would show up at this end.
        EXPECT_EQ(result[at + sizes[i] - 1], std::byte{0x11}) << i;
        at += sizes[i];
    }
}

TEST(RecordBuffer, RecordsKeepTheirBytesAsTheBlockGrows) {
    RecordBuffer buffer;
    // Records of exactly 1000 bytes: 64 of them fill the first block.
    const std::size_t extra = 1000 - 274 - 6;
    for (int i = 0; i < 65; ++i) {
        // Two letters and an explicit zero, which ends the string when the array is converted to a
        // view. The names run from "Aa" through "Az" and "Ba" to "Cm" for i = 64, so no two are
        // equal.
        const char16_t name[] = {static_cast<char16_t>(u'A' + i / 26),
                                 static_cast<char16_t>(u'a' + i % 26), 0};
        addRecord(buffer, name, extra);
    }
    // The header and 65 records need 65016 bytes; without this check the test could pass with no
    // growth at all.
    EXPECT_GT(buffer.capacity(), RecordBuffer::initialCapacity);
    const Bytes result = finish(buffer);
    ASSERT_EQ(result.size(), 16 + 65 * 1000u);
    EXPECT_EQ(test::load32(result, 12), 65u);
    for (std::size_t i = 0; i < 65; ++i) {
        const RecordView view(result.data() + 16 + 1000 * i);
        EXPECT_EQ(view.get(record::recordSize), 1000u) << i;
        EXPECT_EQ(view.get(record::fontWeight), 700) << i;
        EXPECT_EQ(view.name().size(), 2u) << i;
    }
}

TEST(RecordBuffer, NamesAreFoundWhereverTheRecordLies) {
    RecordBuffer buffer;
    addRecord(buffer, u"P", 63000);
    addRecord(buffer, u"Q", 2000);  // grows the block
    EXPECT_TRUE(buffer.findRecordByName(nameBytes(u"P")));
    EXPECT_TRUE(buffer.findRecordByName(nameBytes(u"Q")));
    // Names are compared exactly: another case does not match, nor does a name made of two stored
    // ones run together.
    EXPECT_FALSE(buffer.findRecordByName(nameBytes(u"p")));
    EXPECT_FALSE(buffer.findRecordByName(nameBytes(u"PQ")));
    // The same units with another length are another name.
    Bytes longer = nameBytes(u"P");
    // Now 6 bytes instead of 4: the letter and two zero units. A comparison that stopped at the
    // first zero would wrongly find P.
    longer.resize(longer.size() + 2);
    EXPECT_FALSE(buffer.findRecordByName(longer));
    finish(buffer);
}

TEST(RecordBuffer, StartRecordIfNewBeginsOnlyRecordsWithANewName) {
    RecordBuffer buffer;
    addRecord(buffer, u"P", 63000);
    // Q is new, and its record grows the block; P and Q are then taken.
    ASSERT_TRUE(buffer.startRecordIfNew(nameBytes(u"Q")));
    buffer.appendBytes(Bytes(2000, std::byte{0x22}));
    buffer.finishRecord();
    EXPECT_FALSE(buffer.startRecordIfNew(nameBytes(u"P")));
    EXPECT_FALSE(buffer.startRecordIfNew(nameBytes(u"Q")));
    EXPECT_TRUE(buffer.findRecordByName(nameBytes(u"Q")));
    EXPECT_EQ(buffer.recordCount(), 2u);
    // A refused name leaves the record before it as it was.
    const Bytes result = finish(buffer);
    const std::size_t first = 274 + 4 + 63000;
    const std::size_t second = 274 + 4 + 2000;
    ASSERT_EQ(result.size(), 16 + first + second);
    EXPECT_EQ(test::load32(result, 12), 2u);
    // The record size is the first field of a record, so reading at 16 + first checks both where Q
    // starts and its 2278 bytes.
    EXPECT_EQ(test::load32(result, 16 + first), second);
    EXPECT_EQ(result.back(), std::byte{0x22});
}

// ASCII names are taken without a lookup until a name comes as UTF-16 bytes; from then on both
// ways find the records of the other.
TEST(RecordBuffer, AsciiNamesMeetNamesThatCameAsUnits) {
    RecordBuffer buffer;
    ASSERT_TRUE(buffer.startAsciiRecordIfNew("h1"));
    buffer.finishRecord();
    ASSERT_TRUE(buffer.startAsciiRecordIfNew(""));
    buffer.finishRecord();
    // Both records came in as ASCII, so this first UTF-16 name must be checked against them too,
    // including the empty name.
    EXPECT_FALSE(buffer.startRecordIfNew(nameBytes(u"h1")));
    EXPECT_FALSE(buffer.startRecordIfNew(nameBytes(u"")));
    ASSERT_TRUE(buffer.startRecordIfNew(nameBytes(u"p\u00e9")));
    buffer.finishRecord();
    ASSERT_TRUE(buffer.startRecordIfNew(nameBytes(u"q")));
    buffer.finishRecord();
    // The opposite direction: "q" was stored from UTF-16 bytes and has to be found from its ASCII
    // form.
    EXPECT_FALSE(buffer.startAsciiRecordIfNew("q"));
    // Eight bytes at a time and the last eight overlapping, or four and single bytes.
    ASSERT_TRUE(buffer.startAsciiRecordIfNew("section.card > .title"));
    buffer.finishRecord();
    EXPECT_TRUE(buffer.findRecordByName(nameBytes(u"section.card > .title")));
    // Lengths 8, 9, 17 and 7 cover one full step of eight, an overlap of seven, two steps with an
    // overlap, and the short path. The first three share a prefix yet must count as different
    // names.
    for (const std::string_view name : {"td.cell1", "td.cell12", "td.cell1234567890", "abcdefg"}) {
        ASSERT_TRUE(buffer.startAsciiRecordIfNew(name));
        buffer.finishRecord();
    }
    EXPECT_EQ(buffer.recordCount(), 9u);

    const Bytes result = finish(buffer);
    std::size_t at = 16;
    for (const std::u16string_view name :
         {u"h1", u"", u"p\u00e9", u"q", u"section.card > .title", u"td.cell1", u"td.cell12",
          u"td.cell1234567890", u"abcdefg"}) {
        const RecordView view(result.data() + at);
        EXPECT_EQ(view.name(), name);
        // The stored length is in bytes and includes the zero unit: 6 for "h1" and 2 for the empty
        // name.
        EXPECT_EQ(view.get(record::nameLength), 2 * (name.size() + 1));
        EXPECT_EQ(view.get(record::recordSize), 274 + 2 * (name.size() + 1));
        at += view.get(record::recordSize);
    }
    EXPECT_EQ(at, result.size());
}

// A repeated body is the fixed fields and blocks of the earlier record under the new record's
// own name and sizes, whichever way the name comes and also when the copy grows the block.
TEST(RecordBuffer, RepeatedBodiesKeepTheirOwnNameAndSizes) {
    RecordBuffer buffer;
    ASSERT_TRUE(buffer.startAsciiRecordIfNew("p"));
    // Taken while the record is still open, and kept as a number rather than a pointer, so it
    // still identifies the record after later growth.
    const std::size_t first = buffer.currentRecord();
    buffer.fixedPart().set(record::fontWeight, std::int16_t{700});
    buffer.appendBytes(Bytes(62000, std::byte{0x33}));
    buffer.finishRecord();
    ASSERT_TRUE(buffer.repeatAsciiRecordIfNew("section.card", first));
    ASSERT_TRUE(buffer.startRecordIfNew(nameBytes(u"p\u00e9")));
    // No finishRecord follows: the count of 4 below shows that repeating a body also completes the
    // record, as repeatAsciiRecordIfNew does.
    buffer.repeatBody(first);
    EXPECT_FALSE(buffer.repeatAsciiRecordIfNew("section.card", first));
    ASSERT_TRUE(buffer.repeatAsciiRecordIfNew("q", first));
    EXPECT_EQ(buffer.recordCount(), 4u);

    const Bytes result = finish(buffer);
    std::size_t at = 16;
    for (const std::u16string_view name : {u"p", u"section.card", u"p\u00e9", u"q"}) {
        const RecordView view(result.data() + at);
        EXPECT_EQ(view.name(), name);
        EXPECT_EQ(view.get(record::nameLength), 2 * (name.size() + 1));
        // Names differ in length, so the copied body lands at different distances from the record
        // start: 62278 bytes for "p", 62300 for "section.card".
        EXPECT_EQ(view.get(record::recordSize), 274 + 2 * (name.size() + 1) + 62000);
        EXPECT_EQ(view.get(record::fontWeight), 700);
        EXPECT_EQ(view.get(record::textColor), record::noTextColor);
        at += view.get(record::recordSize);
        EXPECT_EQ(result[at - 1], std::byte{0x33});
    }
    EXPECT_EQ(at, result.size());
}

// Every allocating, growing, trimming or locking call of a build that grows the block once,
// made to fail in turn.
TEST(RecordBuffer, GlobalMemoryFailuresRaiseOutOfGlobalMemory) {
    std::uint64_t failures = 0;
    // Each round fails one call later than the last. The loop ends at the first n beyond the calls
    // the build makes, when nothing fails.
    for (std::uint64_t n = 1;; ++n) {
        SCOPED_TRACE(n);
        platform::failGlobalMemoryCallAt(n);
        try {
            RecordBuffer buffer;
            addRecord(buffer, u"h1", 10);
            addRecord(buffer, u"big", 70000);
            const OwnedBlock block = buffer.finishResult();
            // Switched off before bytesOf, whose own lock would otherwise be the next call counted
            // and could fail outside the build.
            platform::failGlobalMemoryCallAt(0);
            EXPECT_EQ(bytesOf(block).size(), 16 + 274 + 6 + 10 + 274 + 8 + 70000u);
            break;
        } catch (FilterError code) {
            EXPECT_EQ(code, FilterError::outOfGlobalMemory);
            ++failures;
        }
    }
    platform::failGlobalMemoryCallAt(0);
    EXPECT_GE(failures, 4u);
}

}  // namespace
}  // namespace telvo::hostformat
