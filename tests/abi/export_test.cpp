/*
 * Checks the style export through the host API, from a host block built in memory to the text
 * handed back in a block or written to a file. A test builds bytes with HostBlockBuilder,
 * sometimes patches single fields, wraps them in a HostDocument and calls exportStyles. Out values
 * start as markers, so a refused call can be seen to have left them alone. The HostDocument
 * destructor compares the block with its original bytes and so adds an input check to the tests
 * that use it. A block returned by a successful export belongs to the test, which has to free it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "host_block_builder.h"
#include "host_module.h"
#include "hostformat/exchange_block.h"

namespace telvo::test {
namespace {

// A host block the host owns for the test; the filter must leave it as it was.
class HostDocument {
  public:
    explicit HostDocument(Bytes bytes) : bytes_(std::move(bytes)), block_(makeHostBlock(bytes_)) {}
    // A copy would hold the same handle, and the two destructors would free it twice.
    HostDocument(const HostDocument&) = delete;
    HostDocument& operator=(const HostDocument&) = delete;
    // The comparison has to come before the free, as the block's bytes are gone afterwards. It
    // also runs when a failed ASSERT leaves the test early.
    ~HostDocument() {
        EXPECT_EQ(blockBytes(block_), bytes_) << "the host block was changed";
        freeBlock(block_);
    }
    void* handle() const { return block_; }

  private:
    // Has to stay declared before block_: members are initialised in declaration order, and block_
    // is made from the bytes already moved in here.
    Bytes bytes_;
    void* block_;
};

// What one memory export gave back. The block is real, and to be freed, only when code is
// TELVO_OK; after an error it should still be the marker.
struct MemoryExport {
    TelvoFilterError code;
    void* block;
    std::uint32_t length;
};

// Markers for out values the export has not written. The handle is only compared, never locked or
// freed.
void* const untouchedHandle = reinterpret_cast<void*>(std::intptr_t{0x5A5A});
constexpr std::uint32_t untouchedLength = 0xDEADBEEF;

// Puts the markers in place before the call, so that the caller can compare them afterwards. The
// reserved area is passed as null.
MemoryExport exportToMemory(void* hostBlock) {
    MemoryExport result{0, untouchedHandle, untouchedLength};
    result.code = hostApi().exportStyles(hostBlock, TELVO_MEMORY_OUTPUT, &result.block, nullptr,
                                         &result.length);
    return result;
}

Bytes validDocument() {
    return HostBlockBuilder().record(makeRecord(u"Body")).build();
}

// The reported length leaves out the closing zero byte, so the block is one byte larger than the
// length says.
TEST(Export, AValidDocumentGivesTheTextAndItsZeroByte) {
    const HostDocument doc(validDocument());
    const MemoryExport out = exportToMemory(doc.handle());
    ASSERT_EQ(out.code, TELVO_OK);
    ASSERT_NE(out.block, untouchedHandle);
    const Bytes text = blockBytes(out.block);
    EXPECT_EQ(text.size(), out.length + std::size_t{1});
    EXPECT_EQ(text.back(), std::byte{0});
    freeBlock(out.block);
}

// The cases sit on both sides of each limit: versions 899 and 900, 1700 and 1701, section offsets
// 13 and 14.
TEST(Export, HeaderChecksGiveTheirCodes) {
    struct Case {
        const char* what;
        Bytes bytes;
        TelvoFilterError code;
    };
    const Bytes valid = validDocument();
    // Patches a fresh copy for each case, so no case sees the header of the one before.
    auto withHeader = [&](std::uint16_t version, std::uint16_t sections, std::uint32_t offset) {
        Bytes bytes = valid;
        hostformat::storeLe(bytes.data() + hostformat::hostheader::version.offset, version);
        hostformat::storeLe(bytes.data() + hostformat::hostheader::sectionCount.offset, sections);
        hostformat::storeLe(bytes.data() + hostformat::hostheader::sectionOffset.offset, offset);
        return bytes;
    };
    // Version 1701 without a section has two faults and must give the version's code, which fixes
    // the order of the two checks.
    const Case cases[] = {
        {"version 900", withHeader(900, 1, 14), TELVO_OK},
        {"version 1700", withHeader(1700, 1, 14), TELVO_OK},
        {"version 899", withHeader(899, 1, 14), TELVO_ERR_BAD_INPUT},
        {"version 1701", withHeader(1701, 1, 14), TELVO_ERR_VERSION_TOO_NEW},
        {"version 1701, no section", withHeader(1701, 0, 14), TELVO_ERR_VERSION_TOO_NEW},
        {"no section", withHeader(1700, 0, 14), TELVO_ERR_BAD_INPUT},
        {"section offset 13", withHeader(1700, 1, 13), TELVO_ERR_BAD_INPUT},
        {"14 bytes", Bytes(valid.begin(), valid.begin() + 14), TELVO_ERR_BAD_INPUT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HostDocument doc(c.bytes);
        const MemoryExport out = exportToMemory(doc.handle());
        EXPECT_EQ(out.code, c.code);
        // Success hands over a block to free. After a refusal neither out value may have changed,
        // not even to null or zero.
        if (out.code == TELVO_OK) {
            freeBlock(out.block);
        } else {
            EXPECT_EQ(out.block, untouchedHandle);
            EXPECT_EQ(out.length, untouchedLength);
        }
    }
}

TEST(Export, FifteenBytesWithAValidHeaderPassTheSizeTest) {
    Bytes bytes = validDocument();
    // One byte more than the 14-byte case among the header checks, which is the longest block the
    // size test refuses.
    bytes.resize(15);
    const HostDocument doc(bytes);
    // The walk then finds the first section outside the block.
    EXPECT_EQ(exportToMemory(doc.handle()).code, TELVO_ERR_BAD_INPUT);
}

TEST(Export, ANullHostBlockIsBadInput) {
    EXPECT_EQ(exportToMemory(nullptr).code, TELVO_ERR_BAD_INPUT);
}

TEST(Export, ASectionWithAWrongTagIsBadInput) {
    Bytes bytes = validDocument();
    // Offset 14 is where the valid header places the first section, so this overwrites the
    // section's first four bytes.
    hostformat::storeLe(bytes.data() + 14, std::uint32_t{0x00030003});
    const HostDocument doc(bytes);
    EXPECT_EQ(exportToMemory(doc.handle()).code, TELVO_ERR_BAD_INPUT);
}

// Cuts the document at every size from 15 bytes up to one byte short of the whole. The unnamed
// section without data and the two records put cuts inside different kinds of structure as well as
// between them.
TEST(Export, EveryTruncationOfTheDocumentIsBadInput) {
    const Bytes whole = HostBlockBuilder()
                            .section(u"Body text", 7)
                            .section(u"", 0)
                            .record(makeRecord(u"Heading 1"))
                            .record(makeRecord(u"Quote"))
                            .build();
    for (std::size_t size = 15; size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        const HostDocument doc(Bytes(whole.begin(), whole.begin() + static_cast<long>(size)));
        const MemoryExport out = exportToMemory(doc.handle());
        ASSERT_EQ(out.code, TELVO_ERR_BAD_INPUT);
        EXPECT_EQ(out.block, untouchedHandle);
    }
    // The uncut document has to succeed, or the refusals above could come from a fault in the
    // document and not from the cut.
    const HostDocument doc(whole);
    const MemoryExport out = exportToMemory(doc.handle());
    ASSERT_EQ(out.code, TELVO_OK);
    freeBlock(out.block);
}

TEST(Export, RecordsReachingPastTheBlockOrShorterThanTheirNameAreBadInput) {
    struct Case {
        const char* what;
        std::uint32_t recordSize;
    };
    for (const Case c : {Case{"past the end", 100000}, Case{"below fixed part and name", 283}}) {
        SCOPED_TRACE(c.what);
        Bytes changed = makeRecord(u"Body");
        // The size is the record's first field. Only the stated size changes; the bytes that
        // follow keep their real length.
        hostformat::storeLe(changed.data(), c.recordSize);
        const HostDocument doc(HostBlockBuilder().record(changed).build());
        EXPECT_EQ(exportToMemory(doc.handle()).code, TELVO_ERR_BAD_INPUT);
    }
}

// A length that, added to the fixed bytes before it, passes 2^32 comes back to the field itself
// in 32 bits, where the bytes after it read as an empty style table; it reaches past the block.
TEST(Export, LengthsThatWrapAroundIn32BitsAreBadInput) {
    namespace hf = hostformat;
    Bytes bySection = HostBlockBuilder().section(u"Doc", 8).build();
    // The position of the data length field: the name before it takes 2 * 4 bytes, the three
    // letters of "Doc" and one more 16-bit unit.
    const std::size_t dataLength = hf::hostheader::size + hf::section::nameOffset + 2 * 4;
    // The data starts four bytes after this field. For a field at F, F + 4 + 0xFFFFFFFC is F +
    // 2^32, which is F again in 32 bits. The next line then places the empty table's size in the
    // section's 8 data bytes.
    hf::storeLe(bySection.data() + dataLength, std::uint32_t{0xFFFFFFFC});
    hf::storeLe(bySection.data() + dataLength + 4, hf::styletable::emptyTableSize);

    Bytes byEntry = HostBlockBuilder().entries({8}).build();
    const std::size_t entryAt = load32(byEntry, hf::hostheader::entryOffset.offset);
    // The same wrap for an entry: its start plus fixedSize plus (2^32 - fixedSize) comes back to
    // its start. The table size is therefore written relative to entryAt, where a wrapped walk
    // would look for the table.
    hf::storeLe(byEntry.data() + entryAt + hf::entry::variableLength.offset,
                static_cast<std::uint32_t>(0x100000000ULL - hf::entry::fixedSize));
    hf::storeLe(byEntry.data() + entryAt + hf::styletable::tableSize.offset,
                hf::styletable::emptyTableSize);

    for (const Bytes& bytes : {bySection, byEntry}) {
        const HostDocument doc(bytes);
        const MemoryExport out = exportToMemory(doc.handle());
        EXPECT_EQ(out.code, TELVO_ERR_BAD_INPUT);
        EXPECT_EQ(out.block, untouchedHandle);
    }
}

// No styles is a success and not an error: the caller still gets a block to free, holding just the
// zero byte, and a length of 0.
TEST(Export, TablesWithoutStylesSucceedWithEmptyText) {
    struct Case {
        const char* what;
        HostBlockBuilder builder;
    };
    // The first case does hold a record, yet no text may come out, so the stated table size
    // decides and not the bytes behind it.
    const Case cases[] = {
        {"table size 48", HostBlockBuilder().tableSize(48).record(makeRecord(u"Body"))},
        {"no record", HostBlockBuilder().tableSize(200)},
        {"entry chain", HostBlockBuilder().entries({0, 5}).tableSize(48)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HostDocument doc(c.builder.build());
        const MemoryExport out = exportToMemory(doc.handle());
        ASSERT_EQ(out.code, TELVO_OK);
        EXPECT_EQ(out.length, 0u);
        EXPECT_EQ(blockBytes(out.block), Bytes{std::byte{0}});
        freeBlock(out.block);
    }
}

TEST(Export, TheEntryChainReplacesTheSectionChain) {
    // The section bytes are garbage: only the entries are walked.
    Bytes bytes = HostBlockBuilder().entries({3, 0, 12}).record(makeRecord(u"Body")).build();
    // Overwrites the place where the wrong tag made the export fail above. Success here shows that
    // the section is not read when there are entries.
    hostformat::storeLe(bytes.data() + 14, std::uint32_t{0xFFFFFFFF});
    const HostDocument doc(bytes);
    const MemoryExport out = exportToMemory(doc.handle());
    ASSERT_EQ(out.code, TELVO_OK);
    freeBlock(out.block);
}

// Null and an unreadable address give the same code, and the length stays as it was although its
// own pointer is good.
TEST(Export, MemoryModeNeedsAWritableOutPointer) {
    const HostDocument doc(validDocument());
    std::uint32_t length = untouchedLength;
    EXPECT_EQ(hostApi().exportStyles(doc.handle(), TELVO_MEMORY_OUTPUT, nullptr, nullptr, &length),
              TELVO_ERR_OUTPUT_UNUSABLE);
    EXPECT_EQ(hostApi().exportStyles(doc.handle(), TELVO_MEMORY_OUTPUT,
                                     static_cast<void**>(unreadableAddress()), nullptr, &length),
              TELVO_ERR_OUTPUT_UNUSABLE);
    EXPECT_EQ(length, untouchedLength);
}

// Both the host block and the out pointer are null. The code has to be the host block's, which
// shows which check comes first.
TEST(Export, TheHostBlockIsCheckedBeforeTheOutput) {
    EXPECT_EQ(hostApi().exportStyles(nullptr, TELVO_MEMORY_OUTPUT, nullptr, nullptr, nullptr),
              TELVO_ERR_BAD_INPUT);
}

// Tries all six pairs of three reserved areas and two length pointers. Unlike the out pointer, an
// unusable length pointer does not fail the export; the length is just not reported.
TEST(Export, TheLengthPointerAndReservedAreaAreOptional) {
    const HostDocument doc(validDocument());
    std::byte reserved[514] = {};
    for (const void* area :
         {static_cast<const void*>(nullptr), static_cast<const void*>(unreadableAddress()),
          static_cast<const void*>(reserved)}) {
        for (std::uint32_t* lengthPtr : {static_cast<std::uint32_t*>(nullptr),
                                         static_cast<std::uint32_t*>(unreadableAddress())}) {
            void* block = untouchedHandle;
            ASSERT_EQ(
                hostApi().exportStyles(doc.handle(), TELVO_MEMORY_OUTPUT, &block, area, lengthPtr),
                TELVO_OK);
            freeBlock(block);
        }
    }
}

TEST(Export, FileModeCutsTheFileAtItsPosition) {
    const HostDocument doc(validDocument());
    TempFile file;
    file.write("kept|dropped");
    // Position 5 is just behind the bar, so "kept|" stays and the text starts where "dropped"
    // stood.
    file.seek(5);
    std::uint32_t length = untouchedLength;
    // File mode takes a null out pointer, which memory mode refuses.
    ASSERT_EQ(hostApi().exportStyles(doc.handle(), file.handle(), nullptr, nullptr, &length),
              TELVO_OK);
    const std::string body =
        "Body {\r\n\ttext-align: left;\r\n\tlist-style-type: disc;\r\n\tlist-style-position: "
        "inside;\r\n\tfont-style: normal;\r\n}\r\n";
    EXPECT_EQ(file.contents(), "kept|" + body);
    // Counts the exported text alone, without the five bytes kept before it. The file gets no
    // closing zero byte.
    EXPECT_EQ(length, body.size());
}

TEST(Export, FileModeWithAFileThatCannotBeCutFails) {
    const HostDocument doc(validDocument());
    EXPECT_EQ(hostApi().exportStyles(doc.handle(), readOnlyFileHandle(), nullptr, nullptr, nullptr),
              TELVO_ERR_OUTPUT_UNUSABLE);
}

// Character styles of one declaration each; 400 of them make more than 6000 bytes of text.
HostBlockBuilder& addManyStyles(HostBlockBuilder& builder, int count) {
    // The letter and the number of x together make each name unique: 0 gives "Style Ax", 26 gives
    // "Style Axx", and 399 gives J with 16 x.
    for (int i = 0; i < count; ++i) {
        const std::u16string name = u"Style " +
                                    std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                                    std::u16string(static_cast<std::size_t>(i / 26 + 1), u'x');
        builder.record(makeRecord(name, [](hostformat::FixedPart& f) {
            f.set(hostformat::record::styleKind, std::uint16_t{hostformat::record::characterStyle});
            f.set(hostformat::record::italic, std::uint8_t{1});
            // The mask picks out italic alone, which keeps each rule down to one declaration.
            f.set(hostformat::record::charMask, hostformat::record::charbit::italic);
        }));
    }
    return builder;
}

Bytes manyStylesDocument(int count) {
    // Needs a named builder, as addManyStyles takes a reference that a temporary cannot bind to.
    HostBlockBuilder builder;
    return addManyStyles(builder, count).build();
}

TEST(Export, MemoryAndFileModeWriteTheSameText) {
    const HostDocument doc(manyStylesDocument(400));
    const MemoryExport memory = exportToMemory(doc.handle());
    ASSERT_EQ(memory.code, TELVO_OK);
    const Bytes block = blockBytes(memory.block);
    freeBlock(memory.block);
    // Drops the closing zero byte, which the file does not have, so that the two texts can be
    // compared.
    const std::string text(reinterpret_cast<const char*>(block.data()), block.size() - 1);
    // The shortest rule is the 37 bytes compared below, so 400 styles give at least 14800 bytes.
    EXPECT_GT(text.size(), 6000u);
    EXPECT_EQ(text.size(), memory.length);
    EXPECT_EQ(text.substr(0, 37), "Style_Ax {\r\n\tfont-style: italic;\r\n}\r\n");

    TempFile file;
    // The write leaves the position at 4, so the export goes on behind "head" without a seek.
    file.write("head");
    std::uint32_t length = 0;
    ASSERT_EQ(hostApi().exportStyles(doc.handle(), file.handle(), nullptr, nullptr, &length),
              TELVO_OK);
    EXPECT_EQ(length, text.size());
    EXPECT_EQ(file.contents(), "head" + text);
}

// Nothing is written before the bad name is found, even behind rules enough for several flushes.
TEST(Export, AStyleNameThatCannotBeASelectorStopsTheExport) {
    HostBlockBuilder many;
    // The bad name comes last, behind 400 good styles, so an export that wrote as it went would
    // already have put out text.
    addManyStyles(many, 400).record(makeRecord(u"and/or"));
    for (const Bytes& bytes :
         {HostBlockBuilder().record(makeRecord(u"Fine")).record(makeRecord(u"and/or")).build(),
          many.build()}) {
        const HostDocument doc(bytes);
        const MemoryExport out = exportToMemory(doc.handle());
        EXPECT_EQ(out.code, TELVO_ERR_BAD_STYLE_NAME);
        EXPECT_EQ(out.block, untouchedHandle);
        EXPECT_EQ(out.length, untouchedLength);

        TempFile file;
        file.write("kept");
        EXPECT_EQ(hostApi().exportStyles(doc.handle(), file.handle(), nullptr, nullptr, nullptr),
                  TELVO_ERR_BAD_STYLE_NAME);
        // The file may be neither written nor cut, so names have to be checked before the output
        // is touched.
        EXPECT_EQ(file.contents(), "kept");
    }
}

}  // namespace
}  // namespace telvo::test
