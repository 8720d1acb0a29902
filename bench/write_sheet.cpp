// Writes the generated sheet of the import benchmark, of at least the given size, to a file, so
// that import_throughput and callgrind can run on it.
//   usage: write_sheet BYTES FILE
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "sheet_generator.h"

int main(int argc, char** argv) {
    std::size_t bytes = 0;
    const std::string_view size = argc == 3 ? argv[1] : "";
    const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), bytes);
    if (argc != 3 || error != std::errc{} || end != size.data() + size.size()) {
        std::fprintf(stderr, "usage: write_sheet BYTES FILE\n");
        return 2;
    }
    const std::string sheet = telvo::bench::generateSheet(bytes);
    std::ofstream out(argv[2], std::ios::binary);
    if (!out.write(sheet.data(), static_cast<std::streamsize>(sheet.size())) || !out.flush()) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
