// Golden files of the ABI tests: the checked-in texts under tests/abi/golden/, the actual texts
// a failing comparison leaves beside the build for scripts/update-goldens.sh, and the hash that
// stands for a block or text too large to check in.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace telvo::test {

inline std::string goldenPath(std::string_view name) {
    return std::string(TELVO_GOLDEN_DIR) + "/" + std::string(name);
}

inline std::string actualPath(std::string_view name) {
    return std::string(TELVO_GOLDEN_ACTUAL_DIR) + "/" + std::string(name);
}

// 64-bit FNV-1a.
inline std::uint64_t fnv1a(std::span<const std::byte> data) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const std::byte b : data) {
        h = (h ^ std::to_integer<unsigned char>(b)) * 0x100000001b3ULL;
    }
    return h;
}

// The file's bytes as they stand; nothing when it cannot be opened.
inline std::optional<std::string> readFile(const std::string& path) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) {
        return std::nullopt;
    }
    std::string text;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) {
        text.append(chunk, n);
    }
    std::fclose(in);
    return text;
}

// The golden file's bytes as they stand; empty when it cannot be read.
inline std::string readGolden(std::string_view name) {
    return readFile(goldenPath(name)).value_or(std::string());
}

// Writes the actual text beside the build; returns where, or why it could not.
inline std::string writeActual(std::string_view name, std::string_view text) {
    const std::string path = actualPath(name);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return "(could not write " + path + ")";
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    return std::fclose(out) == 0 && written ? path : "(could not write " + path + ")";
}

// Line n (from 1) of a text, without its line end.
inline std::string_view lineOf(std::string_view text, std::size_t n) {
    std::size_t start = 0;
    for (std::size_t i = 1; i < n && start <= text.size(); ++i) {
        const std::size_t end = text.find('\n', start);
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
    }
    if (start > text.size()) {
        return "(past the end)";
    }
    std::string_view line = text.substr(start, text.find('\n', start) - start);
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

inline void expectGolden(std::string_view name, std::string_view actual) {
    const std::string expected = readGolden(name);
    if (expected == actual) {
        return;
    }
    std::size_t line = 1;
    const std::size_t common = std::min(expected.size(), actual.size());
    for (std::size_t i = 0; i < common && expected[i] == actual[i]; ++i) {
        if (expected[i] == '\n') {
            ++line;
        }
    }
    ADD_FAILURE() << goldenPath(name) << " differs from the actual text at line " << line
                  << ":\n  expected: " << lineOf(expected, line)
                  << "\n  actual:   " << lineOf(actual, line) << "\nThe whole actual text is in "
                  << writeActual(name, actual) << "; scripts/update-goldens.sh takes it in.";
}

}  // namespace telvo::test
