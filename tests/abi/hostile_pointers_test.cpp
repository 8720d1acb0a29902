// Pointers a host may get wrong, for every parameter of the three exports: read-only memory
// where the filter must write, and areas that run into an inaccessible page part of the way.
// Every call must give the code for that parameter, touch nothing it may not, and never fault.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "guarded_pages.h"
#include "host_block_builder.h"
#include "host_module.h"

namespace telvo::test {
namespace {

// Marks an out value the call has not written; it is only compared, never used as a handle.
void* const untouchedHandle = reinterpret_cast<void*>(std::intptr_t{0x5A5A});

// Half a handle: a pointer slot that runs into the inaccessible page.
constexpr std::size_t halfAHandle = sizeof(void*) / 2;

// A page filled with 0x5A, readable and writable before an inaccessible one; or read-only.
class Pages {
  public:
    enum Kind { guarded, readOnly };

    // A read-only page holds `size` bytes of `bytes` at its start.
    explicit Pages(Kind kind, const void* bytes = nullptr, std::size_t size = 0) : pages_(1) {
        // Filling and copying have to come before makeReadOnly, after which a write to the page
        // would fault.
        std::memset(pages_.data(), 0x5A, GuardedPages::pageSize());
        if (size != 0) {
            std::memcpy(pages_.data(), bytes, size);
        }
        if (kind == readOnly) {
            pages_.makeReadOnly();
        }
    }

    // Guarded: the address `bytes` before the inaccessible page. Read-only: the page itself.
    unsigned char* beforeGuard(std::size_t bytes) const { return pages_.end() - bytes; }
    // The start of the page. For a read-only one this is where the bytes given to the constructor
    // lie, with 0x5A behind them.
    unsigned char* page() const { return pages_.data(); }

  private:
    GuardedPages pages_;
};

// Passes null for the other four parameters, so the outcome depends on the text and the result
// pointer alone.
TelvoFilterError importText(const void* text, void** result) {
    return hostApi().import(nullptr, nullptr, text, result, nullptr, nullptr);
}

// Places `bytes` so that they end right at the inaccessible page.
const void* atGuard(const Pages& pages, const void* bytes, std::size_t size) {
    // The last byte copied is the last readable one, so reading a single byte more faults. The
    // pages have to be guarded, and size may not exceed the page.
    std::memcpy(pages.beforeGuard(size), bytes, size);
    return pages.beforeGuard(size);
}

// With 8-byte handles the second pointer has four writable bytes and then the inaccessible page. A
// check of the first byte alone would let it through.
TEST(HostilePointers, ImportResultPointerThatCannotTakeAHandle) {
    const Pages readOnly(Pages::readOnly);
    const Pages guarded(Pages::guarded);
    for (void* result : {static_cast<void*>(readOnly.page()),
                         static_cast<void*>(guarded.beforeGuard(halfAHandle))}) {
        EXPECT_EQ(importText("p { color: red }", static_cast<void**>(result)), TELVO_ERR_GENERAL);
    }
    EXPECT_EQ(readOnly.page()[0], 0x5A);
    // The writable half must be untouched too: a handle is stored whole or not at all.
    EXPECT_EQ(guarded.beforeGuard(halfAHandle)[0], 0x5A);
}

TEST(HostilePointers, ImportTextRunningIntoAnInaccessiblePage) {
    // size() leaves out the zero byte, so the text has no end before the inaccessible page.
    const std::string unterminated = "p { color: red }";
    const char16_t wide[] = {0xFEFF, u'p', u' ', u'{', u'}'};
    // The units above with their two bytes exchanged: 'p' is 0x0070 and becomes 0x7000, the mark
    // 0xFEFF becomes 0xFFFE.
    const char16_t swapped[] = {0xFFFE, 0x7000, 0x2000, 0x7B00, 0x7D00};
    struct Case {
        const char* what;
        const void* bytes;
        std::size_t size;
    };
    // The last case has 9 of the 10 bytes, so its fifth unit has one byte on each side of the page
    // end.
    const Case cases[] = {
        {"8-bit", unterminated.data(), unterminated.size()},
        {"UTF-16", wide, sizeof wide},
        {"UTF-16 swapped", swapped, sizeof swapped},
        {"UTF-16 with half a unit", wide, sizeof wide - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Pages guarded(Pages::guarded);
        void* result = untouchedHandle;
        EXPECT_EQ(importText(atGuard(guarded, c.bytes, c.size), &result), TELVO_ERR_BAD_INPUT);
        EXPECT_EQ(result, untouchedHandle);
    }
}

// The counterpart of the test above: the zero unit is the last thing before the inaccessible page,
// so the text must be accepted without reading beyond it. Text in read-only memory is fine as
// well, since import only has to read it.
TEST(HostilePointers, ImportTextEndingRightBeforeAnInaccessiblePageOrReadOnly) {
    const std::string sheet = "p { color: red }";
    const char16_t wide[] = {0xFEFF, u'p', u'{', u'c', u'o', u'l', u'o',
                             u'r',   u':', u'r', u'e', u'd', u'}', 0};
    // Each text needs pages of its own. Both end at the guard and both are placed before the loop
    // starts, so on one page the second would overwrite the first.
    const Pages guarded(Pages::guarded);
    const Pages wideGuarded(Pages::guarded);
    const Pages readOnly(Pages::readOnly, sheet.c_str(), sheet.size() + 1);
    for (const void* text :
         {atGuard(guarded, sheet.c_str(), sheet.size() + 1),
          atGuard(wideGuarded, wide, sizeof wide), static_cast<const void*>(readOnly.page())}) {
        void* result = untouchedHandle;
        ASSERT_EQ(importText(text, &result), TELVO_OK);
        freeBlock(result);
    }
}

// Gives each test a host block with one style that has a single italic declaration, and checks
// afterwards that the export left the block as it was.
class HostilePointersExport : public ::testing::Test {
  protected:
    void SetUp() override {
        bytes_ = HostBlockBuilder()
                     .record(makeRecord(u"Body",
                                        [](hostformat::FixedPart& f) {
                                            f.set(hostformat::record::italic, std::uint8_t{1});
                                            f.set(hostformat::record::charMask,
                                                  hostformat::record::charbit::italic);
                                        }))
                     .build();
        host_ = makeHostBlock(bytes_);
    }
    void TearDown() override {
        // Runs after a failed ASSERT as well, so the block is compared and freed in either case.
        EXPECT_EQ(blockBytes(host_), bytes_);
        freeBlock(host_);
    }

    // Fixes the host block and memory mode, leaving the three pointers under test to the caller.
    TelvoFilterError exportWith(void** out, const void* reserved, std::uint32_t* length) {
        return hostApi().exportStyles(host_, TELVO_MEMORY_OUTPUT, out, reserved, length);
    }

    Bytes bytes_;
    void* host_ = nullptr;
};

TEST_F(HostilePointersExport, AnOutBlockPointerThatCannotTakeAHandle) {
    const Pages readOnly(Pages::readOnly);
    const Pages guarded(Pages::guarded);
    for (void* out : {static_cast<void*>(readOnly.page()),
                      static_cast<void*>(guarded.beforeGuard(halfAHandle))}) {
        std::uint32_t length = 7;
        EXPECT_EQ(exportWith(static_cast<void**>(out), nullptr, &length),
                  TELVO_ERR_OUTPUT_UNUSABLE);
        // The length pointer is good here, but a refused export must not report a length through
        // it.
        EXPECT_EQ(length, 7u);
    }
    EXPECT_EQ(readOnly.page()[0], 0x5A);
}

// A bad out pointer fails the export, whereas a bad length or reserved area must change neither
// the code nor the text.
TEST_F(HostilePointersExport, UnusableLengthAndReservedAreasAreLeftAlone) {
    const Pages readOnly(Pages::readOnly);
    const Pages guarded(Pages::guarded);
    struct Case {
        const char* what;
        const void* reserved;
        void* length;
    };
    // The second case leaves two of the four length bytes writable, the third 100 readable bytes
    // of the reserved area.
    const Case cases[] = {
        {"read-only length", nullptr, readOnly.page()},
        {"length across the page end", nullptr, guarded.beforeGuard(2)},
        {"reserved area across the page end", guarded.beforeGuard(100), nullptr},
        {"read-only reserved area", readOnly.page(), nullptr},
    };
    // The text of an export with neither area, closing zero byte included, as the measure for the
    // cases below.
    std::string expected;
    {
        void* out = untouchedHandle;
        ASSERT_EQ(exportWith(&out, nullptr, nullptr), TELVO_OK);
        const Bytes text = blockBytes(out);
        expected.assign(reinterpret_cast<const char*>(text.data()), text.size());
        freeBlock(out);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        void* out = untouchedHandle;
        ASSERT_EQ(exportWith(&out, c.reserved, static_cast<std::uint32_t*>(c.length)), TELVO_OK);
        const Bytes text = blockBytes(out);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.data()), text.size()), expected);
        freeBlock(out);
    }
    EXPECT_EQ(readOnly.page()[0], 0x5A);
    // The two writable bytes of the split length must not have been filled.
    EXPECT_EQ(guarded.beforeGuard(2)[0], 0x5A);
}

TEST(HostilePointers, HandlesThatAreNoBlocks) {
    const Pages readOnly(Pages::readOnly);
    // The second address can be read, which must not be enough to pass for a block handle.
    for (void* host : {unreadableAddress(), static_cast<void*>(readOnly.page())}) {
        void* out = untouchedHandle;
        EXPECT_EQ(hostApi().exportStyles(host, TELVO_MEMORY_OUTPUT, &out, nullptr, nullptr),
                  TELVO_ERR_BAD_INPUT);
        EXPECT_EQ(out, untouchedHandle);
    }
}

TEST(HostilePointers, FilterInfoBlocksThatCannotBeFilled) {
    const Pages readOnly(Pages::readOnly);
    const Pages guarded(Pages::guarded);
    const std::uint32_t size = 56;
    // The size word is readable, but the 56 bytes it asks for cannot all be written.
    unsigned char* const acrossTheEnd = guarded.beforeGuard(8);
    std::memcpy(acrossTheEnd, &size, sizeof size);
    hostApi().getFilterInfo(acrossTheEnd);
    // The page's fill reads as a size of 0x5A5A5A5A, far above 56, so the size word is acceptable
    // and only the writing is impossible.
    hostApi().getFilterInfo(readOnly.page());
    // Here the size word itself crosses the page end, so it cannot be read whole.
    hostApi().getFilterInfo(guarded.beforeGuard(2));
    std::uint32_t word = 0;
    std::memcpy(&word, acrossTheEnd + 4, sizeof word);
    // The four writable bytes behind the size word keep their fill: a block that cannot be filled
    // whole is not filled in part.
    EXPECT_EQ(word, 0x5A5A5A5Au);
    EXPECT_EQ(readOnly.page()[4], 0x5A);
}

}  // namespace
}  // namespace telvo::test
