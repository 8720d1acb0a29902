/*
 * Maps byte offsets to lines and columns counted from 1, using a sorted table of line starts and,
 * for UTF-16 input, a running count of surrogate pairs.
 */
#include "diagnostics/source_positions.h"

#include <algorithm>
#include <limits>

namespace telvo::diagnostics {
namespace {

constexpr bool isHighSurrogate(char16_t unit) noexcept {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool isLowSurrogate(char16_t unit) noexcept {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

std::uint32_t counted(std::size_t value) {
    return static_cast<std::uint32_t>(
        std::min<std::size_t>(value, std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace

SourcePositions::SourcePositions(std::string_view parsed, std::span<const char16_t> wide) {
    lineStarts_.push_back(0);
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        const char c = parsed[i];
        // A "\r\n" pair starts one line, at its "\n"; a lone "\r" starts one too.
        if (c == '\n' || (c == '\r' && (i + 1 == parsed.size() || parsed[i + 1] != '\n'))) {
            lineStarts_.push_back(i + 1);
        }
    }
    if (wide.empty()) {
        return;
    }
    pairTails_.assign(wide.size() + 1, 0);
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const bool tail = i > 0 && isLowSurrogate(wide[i]) && isHighSurrogate(wide[i - 1]);
        pairTails_[i + 1] = pairTails_[i] + (tail ? 1U : 0U);
    }
}

Position SourcePositions::at(std::size_t offset) const {
    // The first line start is 0, so `next` is past the beginning and std::prev is valid.
    const auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    const auto line = static_cast<std::size_t>(next - lineStarts_.begin());
    const std::size_t start = *std::prev(next);
    std::size_t column = offset - start;
    if (!pairTails_.empty()) {
        const std::size_t last = pairTails_.size() - 1;
        // A pair fills two bytes but one column: in x, high, low, y the offset 3 becomes 3 - 1 =
        // 2, column 3.
        column -= pairTails_[std::min(offset, last)] - pairTails_[std::min(start, last)];
    }
    return {counted(line), counted(column + 1)};
}

}  // namespace telvo::diagnostics
