// The hashed goldens: the outputs too large to check in as text stand as one line each of
// golden/hashes.txt (the test that owns the line, the case, sizes and hashes), and as the lines of
// golden/<case>.records (a digest and a name for each record, or each group of records or rules),
// from which a failing comparison tells which records or rules differ and shows them decoded. A
// failing comparison writes the actual files beside the build; scripts/update-goldens.sh takes
// them in.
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

// A line of hashes.txt.
struct HashedCase {
    std::string test;  // the test that owns the line
    std::string name;
    Outcome expected;
};

inline std::vector<HashedCase> readHashes(const std::string& text) {
    std::vector<HashedCase> cases;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.starts_with("#")) {
            continue;
        }
        std::istringstream fields(line);
        HashedCase c;
        fields >> c.test >> c.name >> c.expected.code >> c.expected.resultSize >> std::hex >>
            c.expected.resultHash >> std::dec >> c.expected.exportLength >> std::hex >>
            c.expected.exportHash;
        if (!fields) {
            ADD_FAILURE() << goldenPath(hashesFile) << ": cannot read the line \"" << line << "\"";
            continue;
        }
        cases.push_back(c);
    }
    return cases;
}

// The cases of `test`, in the file's order.
inline std::vector<HashedCase> readHashedCases(std::string_view test) {
    std::vector<HashedCase> cases;
    for (const HashedCase& c : readHashes(readGolden(hashesFile))) {
        if (c.test == test) {
            cases.push_back(c);
        }
    }
    if (cases.empty()) {
        ADD_FAILURE() << goldenPath(hashesFile) << " holds no case of " << test;
    }
    return cases;
}

inline std::string hashesText(const std::vector<HashedCase>& cases) {
    std::string text =
        "# The hashed goldens (tests/abi/hashed_golden.h), written by scripts/update-goldens.sh.\n"
        "# test case code resultSize resultHash exportLength exportHash\n";
    for (const HashedCase& c : cases) {
        char line[512];
        std::snprintf(line, sizeof line, "%s %s %u %zu 0x%016llx %zu 0x%016llx\n", c.test.c_str(),
                      c.name.c_str(), static_cast<unsigned>(c.expected.code), c.expected.resultSize,
                      static_cast<unsigned long long>(c.expected.resultHash),
                      c.expected.exportLength,
                      static_cast<unsigned long long>(c.expected.exportHash));
        text += line;
    }
    return text;
}

// Writes hashes.txt beside the build with the lines of `actual`'s test replaced by `actual`, over
// what another failing test wrote there before; returns where.
inline std::string writeActualHashes(const std::vector<HashedCase>& actual) {
    std::vector<HashedCase> all =
        readHashes(readFile(actualPath(hashesFile)).value_or(readGolden(hashesFile)));
    for (HashedCase& c : all) {
        for (const HashedCase& a : actual) {
            if (a.test == c.test && a.name == c.name) {
                c.expected = a.expected;
            }
        }
    }
    return writeActual(hashesFile, hashesText(all));
}

// The file of a case's record digests: examples/sample.css as examples-sample.css.records.
inline std::string recordsFile(std::string_view name) {
    std::string file(name);
    for (char& c : file) {
        c = c == '/' ? '-' : c;
    }
    return file + ".records";
}

// The low 32 bits of the bytes' hash, in hex, a space and the label.
inline std::string digestLine(std::span<const std::byte> bytes, std::string_view label) {
    char digest[16];
    std::snprintf(digest, sizeof digest, "%08x", static_cast<unsigned>(fnv1a(bytes) & 0xFFFFFFFFu));
    return std::string(digest) + " " + std::string(label);
}

// A name with the units outside printable ASCII as \uXXXX.
inline std::string nameLabel(std::u16string_view name) {
    std::string label;
    for (const char16_t unit : name) {
        if (unit > 0x20 && unit < 0x7F && unit != '\\') {
            label += static_cast<char>(unit);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(unit));
            label += escaped;
        }
    }
    return label;
}

// One line for each `group` records: the digest of their bytes and the first one's name.
inline std::vector<std::string> recordDigests(std::span<const std::byte> block,
                                              std::size_t group = 1) {
    const auto records = formatsupport::walkResultBlock(block).records;
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < records.size(); i += group) {
        const std::size_t last = std::min(i + group, records.size()) - 1;
        const std::size_t end = records[last].offset + records[last].size;
        lines.push_back(digestLine(block.subspan(records[i].offset, end - records[i].offset),
                                   nameLabel(records[i].name)));
    }
    return lines;
}

// The rules of an export text, each with its line end.
inline std::vector<std::string_view> rulesOf(std::string_view text) {
    constexpr std::string_view ruleEnd = "\r\n}\r\n";
    std::vector<std::string_view> rules;
    while (!text.empty()) {
        const std::size_t end = text.find(ruleEnd);
        const std::size_t length =
            end == std::string_view::npos ? text.size() : end + ruleEnd.size();
        rules.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return rules;
}

// One line for each `group` rules: the digest of their text and the first one's selector.
inline std::vector<std::string> ruleDigests(std::string_view text, std::size_t group) {
    const std::vector<std::string_view> rules = rulesOf(text);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < rules.size(); i += group) {
        const std::size_t last = std::min(i + group, rules.size()) - 1;
        const std::string_view part(
            rules[i].data(),
            static_cast<std::size_t>(rules[last].data() - rules[i].data()) + rules[last].size());
        lines.push_back(digestLine(std::as_bytes(std::span(part.data(), part.size())),
                                   rules[i].substr(0, rules[i].find(" {"))));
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

// What differs between the checked-in digest lines of a case and the actual ones, each line
// standing for `group` items (records or rules): how many lines differ, and the items of the
// first few as `show(item)` gives them.
template <class Show>
std::string digestDifference(std::string_view name, const std::vector<std::string>& actual,
                             std::size_t group, std::string_view items, Show show) {
    std::vector<std::string> expected;
    std::istringstream lines(readGolden(recordsFile(name)));
    for (std::string line; std::getline(lines, line);) {
        expected.push_back(line);
    }
    std::ostringstream out;
    if (expected.size() != actual.size()) {
        out << "it gives " << actual.size() << " digest lines where " << expected.size()
            << " were expected\n";
    }
    std::size_t differing = 0;
    constexpr std::size_t shown = 3;
    for (std::size_t i = 0; i < std::min(expected.size(), actual.size()); ++i) {
        if (expected[i] == actual[i]) {
            continue;
        }
        if (++differing <= shown) {
            out << items << " " << i * group + 1;
            if (group > 1) {
                out << " to " << (i + 1) * group;
            }
            out << " (expected " << expected[i] << ", actual " << actual[i] << "), now:\n"
                << show(i * group) << "\n";
        }
    }
    out << differing << " of the " << std::min(expected.size(), actual.size())
        << " digest lines differ";
    if (differing > shown) {
        out << " (the first " << shown << " shown)";
    }
    out << "; the actual digests are in " << writeActual(recordsFile(name), joinedLines(actual))
        << "\n";
    return out.str();
}

// The difference of a result block from its case's digests, the records shown decoded.
inline std::string decodedDifference(std::string_view name, std::span<const std::byte> block,
                                     std::size_t group = 1) {
    std::vector<std::string> actual;
    std::vector<std::string> decoded;
    try {
        actual = recordDigests(block, group);
        decoded = recordJsons(block);
    } catch (const std::exception& error) {
        return std::string("the result block does not decode: ") + error.what() + "\n";
    }
    return digestDifference(name, actual, group, "record", [&](std::size_t first) {
        return first < decoded.size() ? decoded[first] : std::string("(none)");
    });
}

// The difference of an export text from its case's digests, the first rule of each differing
// group shown.
inline std::string textDifference(std::string_view name, std::string_view text, std::size_t group) {
    const std::vector<std::string_view> rules = rulesOf(text);
    return digestDifference(name, ruleDigests(text, group), group, "rule", [&](std::size_t first) {
        return first < rules.size() ? std::string(rules[first]) : std::string("(none)");
    });
}

}  // namespace telvo::test
