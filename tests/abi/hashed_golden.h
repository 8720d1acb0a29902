// The hashed goldens: the sheets whose result blocks and exports are too large to check in as
// text stand as one line each of golden/hashes.txt (sizes and hashes), and as one line a record of
// golden/<case>.records (a digest and the name), from which a failing comparison tells which
// records differ and shows them decoded. A failing comparison writes the actual files beside the
// build; scripts/update-goldens.sh takes them in.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "abi/golden_file.h"
#include "block_layout.h"
#include "result_json.h"

namespace telvo::test {

// What a sheet gives: the import's code, its result block, and the export of its records.
struct Outcome {
    std::uint32_t code = 0;
    std::size_t resultSize = 0;
    std::uint64_t resultHash = 0;
    std::size_t exportLength = 0;
    std::uint64_t exportHash = 0;

    bool operator==(const Outcome&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << "{" << o.code << ", " << o.resultSize << ", 0x" << std::hex << o.resultHash
               << std::dec << ", " << o.exportLength << ", 0x" << std::hex << o.exportHash
               << std::dec << "}";
}

inline constexpr std::string_view hashesFile = "hashes.txt";

// The cases of hashes.txt by name, in the file's order.
struct HashedCase {
    std::string name;
    Outcome expected;
};

inline std::vector<HashedCase> readHashedCases() {
    std::vector<HashedCase> cases;
    std::istringstream lines(readGolden(hashesFile));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.starts_with("#")) {
            continue;
        }
        std::istringstream fields(line);
        HashedCase c;
        fields >> c.name >> c.expected.code >> c.expected.resultSize >> std::hex >>
            c.expected.resultHash >> std::dec >> c.expected.exportLength >> std::hex >>
            c.expected.exportHash;
        if (!fields) {
            ADD_FAILURE() << goldenPath(hashesFile) << ": cannot read the line \"" << line << "\"";
            continue;
        }
        cases.push_back(c);
    }
    if (cases.empty()) {
        ADD_FAILURE() << goldenPath(hashesFile) << " holds no case";
    }
    return cases;
}

inline std::string hashesText(const std::vector<HashedCase>& cases) {
    std::string text =
        "# The hashed goldens (tests/abi/hashed_golden.h), written by scripts/update-goldens.sh.\n"
        "# case code resultSize resultHash exportLength exportHash\n";
    for (const HashedCase& c : cases) {
        char line[256];
        std::snprintf(line, sizeof line, "%s %u %zu 0x%016llx %zu 0x%016llx\n", c.name.c_str(),
                      static_cast<unsigned>(c.expected.code), c.expected.resultSize,
                      static_cast<unsigned long long>(c.expected.resultHash),
                      c.expected.exportLength,
                      static_cast<unsigned long long>(c.expected.exportHash));
        text += line;
    }
    return text;
}

// The file of a case's record digests: examples/sample.css as examples-sample.css.records.
inline std::string recordsFile(std::string_view name) {
    std::string file(name);
    for (char& c : file) {
        c = c == '/' ? '-' : c;
    }
    return file + ".records";
}

// One line a record: the low 32 bits of its bytes' hash, and its name with the units outside
// printable ASCII as \uXXXX.
inline std::vector<std::string> recordDigests(std::span<const std::byte> block) {
    std::vector<std::string> lines;
    for (const formatsupport::RecordSpan& r : formatsupport::walkResultBlock(block).records) {
        char digest[16];
        std::snprintf(digest, sizeof digest, "%08x",
                      static_cast<unsigned>(fnv1a(block.subspan(r.offset, r.size)) & 0xFFFFFFFFu));
        std::string line = digest;
        line += ' ';
        for (const char16_t unit : r.name) {
            if (unit > 0x20 && unit < 0x7F && unit != '\\') {
                line += static_cast<char>(unit);
            } else {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(unit));
                line += escaped;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

inline std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

// What differs between the checked-in digests of a case and its actual result block: the count
// of records that differ, and the first few of them decoded.
inline std::string decodedDifference(std::string_view name, std::span<const std::byte> block) {
    std::vector<std::string> expected;
    std::istringstream lines(readGolden(recordsFile(name)));
    for (std::string line; std::getline(lines, line);) {
        expected.push_back(line);
    }
    std::vector<std::string> actual;
    std::vector<std::string> decoded;
    try {
        actual = recordDigests(block);
        decoded = recordJsons(block);
    } catch (const std::exception& error) {
        return std::string("the result block does not decode: ") + error.what() + "\n";
    }
    std::ostringstream out;
    if (expected.size() != actual.size()) {
        out << "it holds " << actual.size() << " records where " << expected.size()
            << " were expected\n";
    }
    std::size_t differing = 0;
    constexpr std::size_t shown = 3;
    for (std::size_t i = 0; i < std::min(expected.size(), actual.size()); ++i) {
        if (expected[i] == actual[i]) {
            continue;
        }
        if (++differing <= shown) {
            out << "record " << i + 1 << " (expected " << expected[i] << ", actual " << actual[i]
                << ") is now:\n"
                << decoded[i] << "\n";
        }
    }
    out << differing << " of the records both hold differ";
    if (differing > shown) {
        out << " (the first " << shown << " shown)";
    }
    out << "; the actual digests are in " << writeActual(recordsFile(name), joinedLines(actual))
        << "\n";
    return out.str();
}

}  // namespace telvo::test
