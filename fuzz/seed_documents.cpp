// Writes the seed host documents of the export targets: for every style sheet given, the
// records its import makes, stored as the style table of a host document; and a few documents
// of the other shapes (an entry chain, the default style, a record based on "body").
//   fuzz_seed_documents OUTPUT_DIRECTORY SHEET.css...
// With --sized, writes one seed of each input shape (import_ansi.css, import_utf16.bin,
// export.bin), each as large as a generated style sheet makes it within BYTES, for runs whose
// inputs reach past the first size of the result block and the export text buffer.
//   fuzz_seed_documents --sized OUTPUT_DIRECTORY BYTES
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "hostformat/style_record.h"
#include "sample_inputs.h"
#include "sheet_generator.h"

namespace {

using telvo::test::Bytes;
using telvo::test::HostBlockBuilder;
using telvo::test::makeRecord;
namespace record = telvo::hostformat::record;

void write(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void bold(telvo::hostformat::FixedPart& fixed) {
    fixed.set(record::fontWeight, std::int16_t{700});
    fixed.set(record::charMask, record::charbit::fontWeight);
}

// The generated sheet of at most `bytes` bytes: whole rules only.
std::string sheetWithin(std::size_t bytes) {
    std::string sheet = telvo::bench::generateSheet(bytes);
    sheet.resize(sheet.rfind("}\n", bytes - 2) + 2);
    return sheet;
}

int writeSizedSeeds(const std::filesystem::path& directory, std::size_t bytes) {
    std::filesystem::create_directories(directory);
    const std::string sheet = sheetWithin(bytes);
    write(directory / "import_ansi.css",
          Bytes(reinterpret_cast<const std::byte*>(sheet.data()),
                reinterpret_cast<const std::byte*>(sheet.data()) + sheet.size()));

    // The first byte chooses the byte order (even: as written), the rest are UTF-16 units.
    const std::string half = sheetWithin((bytes - 1) / 2);
    Bytes utf16{std::byte{0}};
    for (const char c : half) {
        utf16.push_back(static_cast<std::byte>(c));
        utf16.push_back(std::byte{0});
    }
    write(directory / "import_utf16.bin", utf16);

    // A document holds several times the bytes of its sheet: the sheet shrinks until it fits.
    for (std::size_t sheetBytes = bytes / 4; sheetBytes > 256; sheetBytes -= sheetBytes / 10) {
        const Bytes result = telvo::test::importedBytes(sheetWithin(sheetBytes).c_str());
        if (result.empty()) {
            std::fprintf(stderr, "a generated sheet of %zu bytes does not import\n", sheetBytes);
            return 1;
        }
        const Bytes document = telvo::test::hostDocumentFrom(result);
        if (document.size() <= bytes) {
            write(directory / "export.bin", document);
            return 0;
        }
    }
    std::fprintf(stderr, "no generated document fits in %zu bytes\n", bytes);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--sized") {
        return writeSizedSeeds(argv[2], std::stoul(argv[3]));
    }
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s OUTPUT_DIRECTORY SHEET.css...\n"
                     "       %s --sized OUTPUT_DIRECTORY BYTES\n",
                     argv[0], argv[0]);
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    std::filesystem::create_directories(directory);
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const std::string sheet((std::istreambuf_iterator<char>(in)), {});
        const Bytes result = telvo::test::importedBytes(sheet.c_str());
        if (result.empty()) {
            std::fprintf(stderr, "%s does not import\n", argv[i]);
            return 1;
        }
        write(directory / (std::filesystem::path(argv[i]).stem().string() + ".bin"),
              telvo::test::hostDocumentFrom(result));
    }
    write(directory / "entries.bin",
          HostBlockBuilder().entries({0, 12, 3}).record(makeRecord(u"Heading 1", bold)).build());
    write(directory / "normal.bin", HostBlockBuilder()
                                        .section(u"Body text", 7)
                                        .section(u"", 0)
                                        .tableHeaderLength(40, 2, 4)
                                        .record(makeRecord(u"[NORMAL]", bold))
                                        .record(makeRecord(u"body"))
                                        .record(makeRecord(u"Strong Emphasis",
                                                           [](telvo::hostformat::FixedPart& f) {
                                                               bold(f);
                                                               f.set(record::parentIndex,
                                                                     std::int16_t{2});
                                                           }))
                                        .build());
    return 0;
}
