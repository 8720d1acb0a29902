#include "vocabulary.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

#include "hostformat/style_record.h"

namespace telvo::tool {
namespace {

namespace record = hostformat::record;
namespace ext = hostformat::extblock;

constexpr std::array<Named, 3> styleKindTable{{
    {record::noKind, "none"},
    {record::paragraphStyle, "paragraph"},
    {record::characterStyle, "character"},
}};

constexpr std::array<Named, 4> alignmentTable{{
    {record::paraflag::alignLeft, "left"},
    {record::paraflag::alignRight, "right"},
    {record::paraflag::alignCenter, "center"},
    {record::paraflag::alignJustify, "justify"},
}};

constexpr std::array<Named, 6> paragraphFlagTable{{
    {record::paraflag::keepTogether, "keepTogether"},
    {record::paraflag::keepWithNext, "keepWithNext"},
    {record::paraflag::pageBreakBefore, "pageBreakBefore"},
    {record::paraflag::widowControl2, "widowControl2"},
    {record::paraflag::widowControl3, "widowControl3"},
    {record::paraflag::widowControl4, "widowControl4"},
}};

constexpr std::array<Named, 6> borderFlagTable{{
    {record::borderflag::left, "left"},
    {record::borderflag::right, "right"},
    {record::borderflag::top, "top"},
    {record::borderflag::bottom, "bottom"},
    {record::borderflag::singleLine, "single"},
    {record::borderflag::doubleLine, "double"},
}};

constexpr std::array<Named, 7> listKindTable{{
    {record::noList, "none"},
    {record::bulletList, "bullet"},
    {record::decimalList, "decimal"},
    {record::lowerAlphaList, "lower-alpha"},
    {record::upperAlphaList, "upper-alpha"},
    {record::upperRomanList, "upper-roman"},
    {record::lowerRomanList, "lower-roman"},
}};

constexpr std::array<Named, 3> bulletCharTable{{
    {record::roundBullet, "round"},
    {record::circleBullet, "circle"},
    {record::squareBullet, "square"},
}};

constexpr std::array<Named, 3> verticalAlignmentTable{{
    {0, "top"},
    {1, "middle"},
    {2, "bottom"},
}};

constexpr std::array<Named, 18> extensionIdTable{{
    {ext::display, "display"},
    {ext::relativeFontSize, "font-size"},
    {ext::marginLeft, "margin-left"},
    {ext::marginTop, "margin-top"},
    {ext::marginRight, "margin-right"},
    {ext::marginBottom, "margin-bottom"},
    {ext::whiteSpace, "white-space"},
    {ext::width, "width"},
    {ext::relativeIndent, "text-indent"},
    {ext::position, "position"},
    {ext::offsetTop, "top"},
    {ext::offsetLeft, "left"},
    {ext::offsetRight, "right"},
    {ext::offsetBottom, "bottom"},
    {ext::height, "height"},
    {ext::floating, "float"},
    {ext::pageBreakAfter, "page-break-after"},
    {ext::pageBreakBefore, "page-break-before"},
}};

constexpr std::array<Named, 3> valueUnitTable{{
    {ext::hundredthsEm, "hundredthsEm"},
    {ext::twips, "twips"},
    {ext::percent, "percent"},
}};

constexpr std::array<Named, 18> displayCodeTable{{
    {6, "inline"},
    {7, "block"},
    {8, "run-in"},
    {9, "compact"},
    {10, "marker"},
    {11, "table"},
    {12, "inline-table"},
    {13, "table-row-group"},
    {14, "table-header-group"},
    {15, "table-footer-group"},
    {16, "table-row"},
    {17, "table-column-group"},
    {18, "table-column"},
    {19, "table-cell"},
    {20, "table-caption"},
    {21, "none"},
    {22, "hidden"},
    {23, "list-item"},
}};

constexpr std::array<Named, 3> whiteSpaceCodeTable{{
    {25, "normal"},
    {26, "pre"},
    {27, "nowrap"},
}};

constexpr std::array<Named, 4> positionCodeTable{{
    {28, "static"},
    {29, "relative"},
    {30, "absolute"},
    {31, "fixed"},
}};

constexpr std::array<Named, 2> floatCodeTable{{
    {33, "right"},
    {34, "left"},
}};

constexpr std::array<Named, 5> pageBreakCodeTable{{
    {33, "right"},
    {34, "left"},
    {35, "always"},
    {36, "avoid"},
    {37, "auto"},
}};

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

std::optional<std::string_view> nameOf(std::span<const Named> table, std::uint32_t code) {
    const auto found = std::ranges::find(table, code, &Named::code);
    if (found == table.end()) {
        return std::nullopt;
    }
    return found->name;
}

std::optional<std::uint32_t> codeOf(std::span<const Named> table, std::string_view name) {
    const auto found = std::ranges::find(table, name, &Named::name);
    if (found == table.end()) {
        return std::nullopt;
    }
    return found->code;
}

std::vector<std::string> flagNames(std::span<const Named> table, std::uint32_t bits) {
    std::vector<std::string> names;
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
    return styleKindTable;
}
std::span<const Named> alignments() {
    return alignmentTable;
}
std::span<const Named> paragraphFlags() {
    return paragraphFlagTable;
}
std::span<const Named> borderFlags() {
    return borderFlagTable;
}
std::span<const Named> listKinds() {
    return listKindTable;
}
std::span<const Named> bulletChars() {
    return bulletCharTable;
}
std::span<const Named> verticalAlignments() {
    return verticalAlignmentTable;
}
std::span<const Named> extensionIds() {
    return extensionIdTable;
}
std::span<const Named> valueUnits() {
    return valueUnitTable;
}

std::span<const Named> keywordCodes(std::uint32_t extensionId) {
    switch (extensionId) {
        case ext::display:
            return displayCodeTable;
        case ext::whiteSpace:
            return whiteSpaceCodeTable;
        case ext::position:
            return positionCodeTable;
        case ext::floating:
            return floatCodeTable;
        case ext::pageBreakAfter:
        case ext::pageBreakBefore:
            return pageBreakCodeTable;
        default:
            return {};
    }
}

}  // namespace telvo::tool
