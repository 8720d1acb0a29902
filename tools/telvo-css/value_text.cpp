/*
 * Turns numbers of the exchange format into the short texts shown to a user. The kind of a value,
 * or the shape and unit of an extension block, selects the formatter; codes and bit sets go
 * through the vocabulary tables. A code without a name is shown as its number, so unknown input
 * stays visible instead of failing. Table payloads are built from the same pieces, one row per
 * attribute that has a value.
 */
#include "value_text.h"

#include <cstdio>

#include "colour_text.h"
#include "hostformat/style_record.h"

namespace telvo::tool {
namespace {

namespace record = hostformat::record;
namespace ext = hostformat::extblock;

// At most two decimals, trailing zeros dropped: 0.75, 12, -18.
std::string decimalText(double value) {
    // Enough for any 64-bit count of twips: divided by 20 it has at most 18 digits, plus sign,
    // point and two decimals.
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string out = text;
    // The point stops the trimming, so zeros of the whole part survive: "10.00" becomes "10." and
    // then "10".
    out.erase(out.find_last_not_of('0') + 1);
    if (out.ends_with('.')) {
        out.pop_back();
    }
    // A small negative such as -0.001 prints as "-0.00" and is trimmed to "-0".
    return out == "-0" ? "0" : out;
}

// Twips as points: "11pt", "0.75pt".
std::string pointsText(std::int64_t twips) {
    // A point is 20 twips, so one twip is 0.05pt and two decimals lose nothing: 15 gives "0.75pt".
    return decimalText(static_cast<double>(twips) / 20.0) + "pt";
}

std::string yesNo(bool value) {
    return value ? "yes" : "no";
}

// "120%" or "exactly 14pt".
std::string lineSpacingText(std::uint16_t spacing) {
    // The flag shares the number with the spacing and must be masked off before converting: the
    // flag plus 280 gives "exactly 14pt". Without the flag the number is a percentage.
    if ((spacing & record::lineSpacingExact) != 0) {
        return "exactly " + pointsText(spacing & ~record::lineSpacingExact);
    }
    return std::to_string(spacing) + "%";
}

// The unit decides the scale: 150 hundredths of an em give "1.5em". An unknown unit leaves the
// number unscaled and names the unit, as in "5 (unit 9)".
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

std::string flagsText(std::span<const Named> table, std::uint32_t bits) {
    return bits == 0 ? "(none)" : joinedText(flagNames(table, bits));
}

}  // namespace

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

// digits is a minimum width: 0x1234 with 2 digits still gives "0x1234". The buffer holds up to 13
// digits after "0x"; a greater width would be cut.
std::string hexText(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*x", digits, value);
    return text;
}

std::string hexBytesText(std::span<const std::byte> bytes) {
    std::string text;
    for (const std::byte b : bytes) {
        // A byte never needs more than two digits, so dropping "0x" leaves exactly two.
        text += hexText(std::to_integer<unsigned>(b), 2).substr(2);
    }
    return text;
}

std::string extensionValueText(const Extension& e) {
    switch (e.shape) {
        case Extension::Shape::value:
            return unitValueText(e);
        case Extension::Shape::keyword:
        case Extension::Shape::table:
            // The code's meaning depends on the block's id. An id without keywords gives an empty
            // table, and the text falls back to "code" and the number.
            return nameOr(keywordCodes(e.id), e.code, "code");
        case Extension::Shape::raw:
            break;
    }
    // The size shown counts 8 bytes beyond those held in e.bytes: 4 bytes held read as a "12-byte
    // block".
    return std::to_string(e.bytes.size() + 8) + "-byte block " + hexBytesText(e.bytes);
}

std::string valueText(hostformat::format::ValueKind kind, std::int64_t value) {
    using enum hostformat::format::ValueKind;
    // Keeps the low 32 bits, which the code and flag lookups take; lengths and plain numbers use
    // the full signed value.
    const auto bits = static_cast<std::uint32_t>(value);
    switch (kind) {
        case styleKind:
            return nameOr(styleKinds(), bits, "kind");
        case recordIndex:
            return value == 0 ? std::string("none") : "record " + std::to_string(value);
        case negatedTwips:
            // Stored with the opposite sign: -240 is shown as "12pt".
            return pointsText(-value);
        case weight:
            return std::to_string(value) + (value == 700   ? " (bold)"
                                            : value == 400 ? " (normal)"
                                                           : "");
        case flag:
            return yesNo(value != 0);
        case textColour:
            return colourText(bits, ColourField::text);
        case backColour:
            return colourText(bits, ColourField::background);
        case alignment:
            return nameOr(alignments(), bits, "alignment");
        case paraFlagSet:
            return flagsText(paragraphFlags(), bits);
        case twips:
            return pointsText(value);
        case lineSpacing:
            // Only the low 16 bits count here, as for listKind below; anything above them is
            // dropped before the lookup.
            return lineSpacingText(static_cast<std::uint16_t>(bits));
        case borderFlagSet:
            return flagsText(borderFlags(), bits);
        case listKind:
            return nameOr(listKinds(), static_cast<std::uint16_t>(bits), "kind");
        case bulletChar:
            return nameOr(bulletChars(), bits, "character") + " (" + hexText(bits, 2) + ")";
        case verticalAlign:
            return nameOr(verticalAlignments(), bits, "code");
        case maskBits:
            return hexText(bits, 8);
        // Listed instead of a default, so a compiler that checks switches can point out a new
        // kind. These print as plain numbers.
        case count:
        case ansiText:
        case utf16Text:
        case bytes:
            break;
    }
    return std::to_string(value);
}

// Row n of t.fields is described by entry n of tablePayloadFields, so the two must keep the same
// order. Sides without a value are skipped, and an attribute with no value on any side gets no
// row.
std::vector<std::pair<std::string, std::string>> tablePayloadRows(const TableAttributes& t) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (std::size_t row = 0; row < t.fields.size(); ++row) {
        const hostformat::format::TablePayloadField& field =
            hostformat::format::tablePayloadFields[row];
        std::vector<std::string> parts;
        for (std::size_t side = 0; side < hostformat::format::sideCountOf(field); ++side) {
            if (const auto& value = t.fields[row][side]) {
                const std::string text = valueText(field.kind, *value);
                parts.push_back(field.perSide ? std::string(sideNames[side]) + " " + text : text);
            }
        }
        if (!parts.empty()) {
            rows.emplace_back(field.label, joinedText(parts));
        }
    }
    return rows;
}

}  // namespace telvo::tool
