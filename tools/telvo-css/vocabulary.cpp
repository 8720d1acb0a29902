/*
 * Looks up names and codes in the format description's tables, in both directions, and converts
 * bit sets to lists of names and back. The accessors at the end hand out views of static tables,
 * which callers pass to the lookup functions. Unnamed bits travel as hex text, so flagBits can
 * restore what flagNames wrote.
 */
#include "vocabulary.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

#include "hostformat/format_description.h"

namespace telvo::tool {
namespace {

namespace format = hostformat::format;

// The prefix is skipped by hand because from_chars does not accept it. The whole text must be used
// and fit 32 bits: "0x0010" gives 16, while "0x", "0x10g" and "0x100000000" give nothing.
std::optional<std::uint32_t> parseHex(std::string_view text) {
    if (!text.starts_with("0x") || text.size() == 2) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data() + 2, end, value, 16);
    if (error != std::errc{} || at != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// Searches from the front, so the first entry wins if a code occurs twice.
std::optional<std::string_view> nameOf(std::span<const Named> table, std::uint32_t code) {
    const auto found = std::ranges::find(table, code, &Named::code);
    if (found == table.end()) {
        return std::nullopt;
    }
    return found->name;
}

// The name must match exactly, case included.
std::optional<std::uint32_t> codeOf(std::span<const Named> table, std::string_view name) {
    const auto found = std::ranges::find(table, name, &Named::name);
    if (found == table.end()) {
        return std::nullopt;
    }
    return found->code;
}

std::vector<std::string> flagNames(std::span<const Named> table, std::uint32_t bits) {
    std::vector<std::string> names;
    // When bit 31 is set, the last shift makes bit 0, and 0 <= bits would hold forever; bit != 0
    // ends the loop. For bits 5 it visits 1, 2 and 4 and names 1 and 4.
    for (std::uint32_t bit = 1; bit != 0 && bit <= bits; bit <<= 1) {
        if ((bits & bit) == 0) {
            continue;
        }
        if (const auto name = nameOf(table, bit)) {
            names.emplace_back(*name);
        } else {
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%04x", static_cast<unsigned>(bit));
            names.emplace_back(hex);
        }
    }
    return names;
}

// Known names go before hex. A repeated name changes nothing, an empty list gives 0, and one
// unknown name rejects the whole list.
std::optional<std::uint32_t> flagBits(std::span<const Named> table,
                                      const std::vector<std::string>& names) {
    std::uint32_t bits = 0;
    for (const std::string& name : names) {
        if (const auto code = codeOf(table, name)) {
            bits |= *code;
        } else if (const auto hex = parseHex(name)) {
            bits |= *hex;
        } else {
            return std::nullopt;
        }
    }
    return bits;
}

std::span<const Named> styleKinds() {
    return format::styleKinds;
}
std::span<const Named> alignments() {
    return format::alignments;
}
std::span<const Named> paragraphFlags() {
    return format::paragraphFlags;
}
std::span<const Named> borderFlags() {
    return format::borderFlags;
}
std::span<const Named> listKinds() {
    return format::listKinds;
}
std::span<const Named> bulletChars() {
    return format::bulletChars;
}
std::span<const Named> verticalAlignments() {
    return format::verticalAlignments;
}
std::span<const Named> extensionIds() {
    // Static, because the returned span points into the array and must outlive the call.
    static constexpr auto names = [] {
        std::array<Named, format::extensionKinds.size()> out{};
        std::ranges::transform(format::extensionKinds, out.begin(),
                               [](const format::ExtensionKind& kind) {
                                   return Named{kind.id, kind.name};
                               });
        return out;
    }();
    return names;
}
std::span<const Named> valueUnits() {
    return format::valueUnits;
}

std::span<const Named> keywordCodes(std::uint32_t extensionId) {
    const format::ExtensionKind* kind = format::extensionKind(extensionId);
    return kind != nullptr ? kind->codes : std::span<const Named>{};
}

}  // namespace telvo::tool
