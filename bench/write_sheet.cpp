// Writes the generated sheet of the import benchmark, of at least the given size, to a file, so
// that import_throughput and callgrind can run on it.
//   usage: write_sheet [--distinct] BYTES FILE
// --distinct gives every rule a body of its own, which no other rule repeats.
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "sheet_generator.h"

int main(int argc, char** argv) {
    const bool distinct = argc > 1 && std::string_view(argv[1]) == "--distinct";
    const int first = distinct ? 2 : 1;
    std::size_t bytes = 0;
    const std::string_view size = argc == first + 2 ? argv[first] : "";
    const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), bytes);
    if (argc != first + 2 || error != std::errc{} || end != size.data() + size.size()) {
        std::fprintf(stderr, "usage: write_sheet [--distinct] BYTES FILE\n");
        return 2;
    }
    const std::string sheet = telvo::bench::generateSheet(bytes, distinct);
    std::ofstream out(argv[first + 1], std::ios::binary);
    if (!out.write(sheet.data(), static_cast<std::streamsize>(sheet.size())) || !out.flush()) {
        std::fprintf(stderr, "cannot write %s\n", argv[first + 1]);
        return 1;
    }
    return 0;
}
