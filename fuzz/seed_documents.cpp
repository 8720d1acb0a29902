// Writes the seed host documents of the export targets: for every style sheet given, the
// records its import makes, stored as the style table of a host document; and a few documents
// of the other shapes (an entry chain, the default style, a record based on "body").
//   fuzz_seed_documents OUTPUT_DIRECTORY SHEET.css...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "hostformat/style_record.h"
#include "sample_inputs.h"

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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY SHEET.css...\n", argv[0]);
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
