#include "value_text.h"

#include <cstdio>

#include "colour_text.h"
#include "hostformat/style_record.h"

namespace telvo::tool {
namespace {

namespace record = hostformat::record;
namespace ext = hostformat::extblock;

std::string unitValueText(const Extension& e) {
    switch (e.unit) {
        case ext::twips:
            return pointsText(e.value);
        case ext::hundredthsEm:
            return decimalText(e.value / 100.0) + "em";
        case ext::percent:
            return std::to_string(e.value) + "%";
        default:
            return std::to_string(e.value) + " (unit " + std::to_string(e.unit) + ")";
    }
}

template <typename T, typename Show>
std::string sidesText(const std::array<std::optional<T>, sideCount>& values, Show show) {
    std::vector<std::string> parts;
    for (std::size_t side = 0; side < sideCount; ++side) {
        if (values[side]) {
            parts.push_back(std::string(sideNames[side]) + " " + show(*values[side]));
        }
    }
    return joinedText(parts);
}

}  // namespace

std::string decimalText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string out = text;
    out.erase(out.find_last_not_of('0') + 1);
    if (out.ends_with('.')) {
        out.pop_back();
    }
    return out == "-0" ? "0" : out;
}

std::string pointsText(std::int64_t twips) {
    return decimalText(static_cast<double>(twips) / 20.0) + "pt";
}

std::string nameOr(std::span<const Named> table, std::uint32_t code, const char* what) {
    if (const auto name = nameOf(table, code)) {
        return std::string(*name);
    }
    return std::string(what) + " " + std::to_string(code);
}

std::string joinedText(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) {
        out += (out.empty() ? "" : ", ") + part;
    }
    return out;
}

std::string yesNo(bool value) {
    return value ? "yes" : "no";
}

std::string hexText(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*x", digits, value);
    return text;
}

std::string lineSpacingText(std::uint16_t spacing) {
    if ((spacing & record::lineSpacingExact) != 0) {
        return "exactly " + pointsText(spacing & ~record::lineSpacingExact);
    }
    return std::to_string(spacing) + "%";
}

std::string extensionValueText(const Extension& e) {
    switch (e.shape) {
        case Extension::Shape::value:
            return unitValueText(e);
        case Extension::Shape::keyword:
        case Extension::Shape::table:
            return nameOr(keywordCodes(e.id), e.code, "code");
        case Extension::Shape::raw:
            break;
    }
    std::string bytes;
    for (const std::byte b : e.bytes) {
        bytes += hexText(std::to_integer<unsigned>(b), 2).substr(2);
    }
    return std::to_string(e.bytes.size() + 8) + "-byte block " + bytes;
}

std::vector<std::pair<std::string, std::string>> tablePayloadRows(const TableAttributes& t) {
    auto length = [](std::uint16_t twips) { return pointsText(twips); };
    auto colour = [](std::uint32_t value) { return colourText(value, ColourField::background); };
    std::vector<std::pair<std::string, std::string>> rows;
    if (std::string text = sidesText(t.borderWidths, length); !text.empty()) {
        rows.emplace_back("cell border widths", std::move(text));
    }
    if (std::string text = sidesText(t.paddings, length); !text.empty()) {
        rows.emplace_back("cell paddings", std::move(text));
    }
    if (t.background) {
        rows.emplace_back("cell background", colour(*t.background));
    }
    if (t.verticalAlign) {
        rows.emplace_back("cell vertical align",
                          nameOr(verticalAlignments(), *t.verticalAlign, "code"));
    }
    if (std::string text = sidesText(t.borderColors, colour); !text.empty()) {
        rows.emplace_back("cell border colours", std::move(text));
    }
    return rows;
}

}  // namespace telvo::tool
