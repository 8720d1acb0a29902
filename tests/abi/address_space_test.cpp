// A 32-bit host runs out of address space long before it runs out of memory. With all of it
// reserved but a few holes, an import whose result block would be larger than any hole gives
// code 3 and leaves the result pointer alone; the export of a text larger than any hole fails
// the same way in memory mode, and in file mode, which writes the text through its small
// buffer, gives the whole text. Once the space is back, the same calls succeed.
#if defined(_WIN32) && defined(__i386__)

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "host_block_builder.h"
#include "host_module.h"

namespace telvo::test {
namespace {

constexpr std::size_t holeSize = std::size_t{16} << 20;
constexpr std::size_t holeCount = 16;

// Reserves, without committing any memory, the whole free address space of the process but
// `holeCount` holes of `holeSize` bytes, no two of them next to each other.
class AddressSpaceSqueeze {
  public:
    AddressSpaceSqueeze() {
        std::vector<void*> holeSized;
        for (std::size_t size = holeSize; size >= 0x10000; size /= 2) {
            while (void* piece = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS)) {
                (size == holeSize ? holeSized : pieces_).push_back(piece);
            }
        }
        // Every other piece of the hole size in address order is given back, so that a piece
        // still reserved lies between any two holes that would otherwise touch.
        std::sort(holeSized.begin(), holeSized.end());
        for (std::size_t i = 0; i < holeSized.size(); ++i) {
            if (i % 2 == 0 && i / 2 < holeCount) {
                VirtualFree(holeSized[i], 0, MEM_RELEASE);
            } else {
                pieces_.push_back(holeSized[i]);
            }
        }
        holes_ = std::min(holeCount, (holeSized.size() + 1) / 2);
    }
    AddressSpaceSqueeze(const AddressSpaceSqueeze&) = delete;
    AddressSpaceSqueeze& operator=(const AddressSpaceSqueeze&) = delete;
    ~AddressSpaceSqueeze() {
        for (void* piece : pieces_) {
            VirtualFree(piece, 0, MEM_RELEASE);
        }
    }

    std::size_t holes() const { return holes_; }

  private:
    std::vector<void*> pieces_;
    std::size_t holes_ = 0;
};

// 150000 rules of distinct names: a result block of about 45 MB.
std::string largeSheet() {
    std::string sheet;
    for (int i = 0; i < 150000; ++i) {
        sheet += ".r" + std::to_string(i) + " { color: red; margin-left: 1pt }\n";
    }
    return sheet;
}

// 65535 styles with long names: more than 20 MB of text.
Bytes largeDocument() {
    HostBlockBuilder builder;
    for (int i = 0; i < 65535; ++i) {
        const std::string name =
            "Style with a long name " + std::to_string(i) + std::string(200, 'x');
        builder.record(
            makeRecord(std::u16string(name.begin(), name.end()), [](hostformat::FixedPart& f) {
                f.set(hostformat::record::italic, std::uint8_t{1});
                f.set(hostformat::record::charMask, hostformat::record::charbit::italic);
            }));
    }
    return builder.build();
}

TEST(AddressSpace, AnImportLargerThanAnyHoleGivesCode3) {
    const std::string sheet = largeSheet();
    void* const untouched = reinterpret_cast<void*>(std::intptr_t{0x5A5A});
    void* result = untouched;
    {
        const AddressSpaceSqueeze squeeze;
        ASSERT_GT(squeeze.holes(), 4u);
        EXPECT_EQ(hostApi().import(nullptr, nullptr, sheet.c_str(), &result, nullptr, nullptr),
                  TELVO_ERR_OUT_OF_GLOBAL_MEMORY);
        EXPECT_EQ(result, untouched);
    }
    ASSERT_EQ(hostApi().import(nullptr, nullptr, sheet.c_str(), &result, nullptr, nullptr),
              TELVO_OK);
    EXPECT_GT(hostApi().globalSize(result), 2 * holeSize);
    freeBlock(result);
}

TEST(AddressSpace, AnExportLargerThanAnyHoleFailsInMemoryAndIsWrittenToAFile) {
    void* host = makeHostBlock(largeDocument());
    void* text = nullptr;
    std::uint32_t length = 0;
    ASSERT_EQ(hostApi().exportStyles(host, TELVO_MEMORY_OUTPUT, &text, nullptr, &length), TELVO_OK);
    ASSERT_GT(length, holeSize);
    freeBlock(text);
    const std::uint32_t expectedLength = length;
    {
        TempFile file;
        const AddressSpaceSqueeze squeeze;
        ASSERT_GT(squeeze.holes(), 4u);
        text = nullptr;
        length = 0;
        EXPECT_EQ(hostApi().exportStyles(host, TELVO_MEMORY_OUTPUT, &text, nullptr, &length),
                  TELVO_ERR_OUT_OF_GLOBAL_MEMORY);
        EXPECT_EQ(text, nullptr);
        EXPECT_EQ(length, 0u);
        EXPECT_EQ(hostApi().exportStyles(host, file.handle(), nullptr, nullptr, &length), TELVO_OK);
        EXPECT_EQ(length, expectedLength);
    }
    freeBlock(host);
}

}  // namespace
}  // namespace telvo::test

#endif
