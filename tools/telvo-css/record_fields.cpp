#include "record_fields.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "colour_text.h"
#include "text_codec.h"
#include "value_text.h"
#include "vocabulary.h"

namespace telvo::tool {
namespace {

namespace hf = hostformat;
namespace record = hf::record;

using Fixed = hf::FixedPart;
using Show = std::string (*)(const Fixed&);

struct MaskBit {
    std::uint32_t bit;
    std::string_view name;
    std::string_view key;
};

// A named run of the fixed part. `bits` limits it to some bits of a field of at most 4 bytes
// (0: the whole run); a mask names its bits instead of showing a value.
struct FieldRow {
    std::size_t offset;
    std::size_t width;
    std::string_view name;
    std::string_view key;
    Show show = nullptr;
    std::uint32_t bits = 0;
    std::span<const MaskBit> mask{};
};

template <std::integral T>
constexpr FieldRow row(hf::Field<T> field, std::string_view name, std::string_view key, Show show,
                       std::uint32_t bits = 0) {
    return {field.offset, field.width, name, key, show, bits};
}

constexpr FieldRow row(hf::Area area, std::string_view name, std::string_view key, Show show) {
    return {area.offset, area.size, name, key, show};
}

constexpr std::array<MaskBit, 8> charMaskBits{{
    {record::charbit::fontName, "font", "character.font"},
    {record::charbit::fontSize, "size", "character.size"},
    {record::charbit::fontWeight, "weight", "character.weight"},
    {record::charbit::italic, "italic", "character.italic"},
    {record::charbit::underline, "underline", "character.underline"},
    {record::charbit::strikeout, "strikeout", "character.strikeout"},
    {record::charbit::textColor, "colour", "character.color"},
    {record::charbit::backColor, "background", "character.background"},
}};

constexpr std::array<MaskBit, 17> paraMaskBits{{
    {record::parabit::alignment, "align", "paragraph.align"},
    {record::parabit::leftIndent, "left indent", "paragraph.leftIndent"},
    {record::parabit::rightIndent, "right indent", "paragraph.rightIndent"},
    {record::parabit::firstIndent, "first indent", "paragraph.firstIndent"},
    {record::parabit::spaceBefore, "space before", "paragraph.spaceBefore"},
    {record::parabit::spaceAfter, "space after", "paragraph.spaceAfter"},
    {record::parabit::lineSpacing, "line spacing", "paragraph.lineSpacing"},
    {record::parabit::borderFlags, "border", "paragraph.border"},
    {record::parabit::borderWidth, "border width", "paragraph.borderWidth"},
    {record::parabit::listKind, "list", "paragraph.list.kind"},
    {record::parabit::listWord1, "list word1", "paragraph.list.word1"},
    {record::parabit::listWord5, "list word5", "paragraph.list.word5"},
    {record::parabit::bulletChar, "bullet", "paragraph.list.bullet"},
    {record::parabit::listWord6, "list word6", "paragraph.list.word6"},
    {record::parabit::listByte1, "list byte1", "paragraph.list.byte1"},
    {record::parabit::listWord3, "list word3", "paragraph.list.word3"},
    {record::parabit::paraFlags, "flags", "paragraph.flags"},
}};

std::string bytesText(std::span<const std::byte> bytes) {
    std::string text;
    for (const std::byte b : bytes) {
        text += hexText(std::to_integer<unsigned>(b), 2).substr(2);
    }
    return text;
}

std::string flagsText(std::span<const Named> table, std::uint32_t bits) {
    return bits == 0 ? "(none)" : joinedText(flagNames(table, bits));
}

std::string ansiFace(const Fixed& f) {
    std::string face;
    for (const std::byte b : f.area(record::fontNameA)) {
        if (b == std::byte{0}) {
            break;
        }
        face.push_back(static_cast<char>(b));
    }
    return utf16ToUtf8(windows1252ToUtf16(face));
}

std::string wideFace(const Fixed& f) {
    const auto area = f.area(record::fontNameW);
    std::u16string face;
    for (std::size_t i = 0; i + 1 < area.size(); i += 2) {
        const auto unit = hf::loadLe<std::uint16_t>(area.data() + i);
        if (unit == 0) {
            break;
        }
        face.push_back(static_cast<char16_t>(unit));
    }
    return utf16ToUtf8(face);
}

std::string weightText(const Fixed& f) {
    const std::int16_t weight = f.get(record::fontWeight);
    return std::to_string(weight) + (weight == 700 ? " (bold)" : weight == 400 ? " (normal)" : "");
}

template <auto field>
std::string points(const Fixed& f) {
    return pointsText(f.get(field));
}

template <auto field>
std::string number(const Fixed& f) {
    return std::to_string(f.get(field));
}

template <auto field>
std::string byteFlag(const Fixed& f) {
    return yesNo(f.get(field) != 0);
}

constexpr std::uint16_t otherParaFlags = static_cast<std::uint16_t>(~record::paraflag::alignMask);

// In the fixed part's order.
constexpr std::array<FieldRow, 36> fieldRows{{
    row(record::recordSize, "record size", "recordSize", number<record::recordSize>),
    row(record::styleKind, "kind", "kind",
        [](const Fixed& f) { return nameOr(styleKinds(), f.get(record::styleKind), "kind"); }),
    row(record::parentIndex, "based on", "parent",
        [](const Fixed& f) {
            const std::int16_t parent = f.get(record::parentIndex);
            return parent == 0 ? std::string("none") : "record " + std::to_string(parent);
        }),
    row(record::fontSize, "size", "character.size",
        [](const Fixed& f) {
            return pointsText(-static_cast<std::int64_t>(f.get(record::fontSize)));
        }),
    row(record::fontWeight, "weight", "character.weight", weightText),
    row(record::italic, "italic", "character.italic", byteFlag<record::italic>),
    row(record::underline, "underline", "character.underline", byteFlag<record::underline>),
    row(record::strikeout, "strikeout", "character.strikeout", byteFlag<record::strikeout>),
    row(record::fontNameA, "font", "character.font", ansiFace),
    row(record::fontNameW, "font", "character.font", wideFace),
    row(record::textColor, "colour", "character.color",
        [](const Fixed& f) { return colourText(f.get(record::textColor), ColourField::text); }),
    row(record::backColor, "background", "character.background",
        [](const Fixed& f) {
            return colourText(f.get(record::backColor), ColourField::background);
        }),
    row(
        record::paraFlags, "align", "paragraph.align",
        [](const Fixed& f) {
            return nameOr(alignments(), f.get(record::paraFlags) & record::paraflag::alignMask,
                          "alignment");
        },
        record::paraflag::alignMask),
    row(
        record::paraFlags, "flags", "paragraph.flags",
        [](const Fixed& f) {
            return flagsText(paragraphFlags(), f.get(record::paraFlags) & otherParaFlags);
        },
        otherParaFlags),
    row(record::leftIndent, "left indent", "paragraph.leftIndent", points<record::leftIndent>),
    row(record::rightIndent, "right indent", "paragraph.rightIndent", points<record::rightIndent>),
    row(record::firstIndent, "first indent", "paragraph.firstIndent", points<record::firstIndent>),
    row(record::spaceBefore, "space before", "paragraph.spaceBefore", points<record::spaceBefore>),
    row(record::spaceAfter, "space after", "paragraph.spaceAfter", points<record::spaceAfter>),
    row(record::lineSpacing, "line spacing", "paragraph.lineSpacing",
        [](const Fixed& f) { return lineSpacingText(f.get(record::lineSpacing)); }),
    row(record::borderFlags, "border", "paragraph.border",
        [](const Fixed& f) { return flagsText(borderFlags(), f.get(record::borderFlags)); }),
    row(record::borderWidth, "border width", "paragraph.borderWidth", points<record::borderWidth>),
    row(record::borderDistance, "border distance", "paragraph.borderDistance",
        points<record::borderDistance>),
    row(record::hostArea170, "host area", "hostArea170",
        [](const Fixed& f) { return bytesText(f.area(record::hostArea170)); }),
    row(record::listKind, "list", "paragraph.list.kind",
        [](const Fixed& f) {
            return nameOr(listKinds(), static_cast<std::uint16_t>(f.get(record::listKind)), "kind");
        }),
    row(record::listWord1, "list word1", "paragraph.list.word1", number<record::listWord1>),
    row(record::listByte1, "list byte1", "paragraph.list.byte1", number<record::listByte1>),
    row(record::listWord2, "list word2", "paragraph.list.word2", number<record::listWord2>),
    row(record::listWord3, "list word3", "paragraph.list.word3", number<record::listWord3>),
    row(record::listWord4, "list word4", "paragraph.list.word4", number<record::listWord4>),
    row(record::listWord5, "list word5", "paragraph.list.word5", number<record::listWord5>),
    row(record::bulletChar, "bullet", "paragraph.list.bullet",
        [](const Fixed& f) {
            const std::uint8_t bullet = f.get(record::bulletChar);
            return nameOr(bulletChars(), bullet, "character") + " (" + hexText(bullet, 2) + ")";
        }),
    row(record::listWord6, "list word6", "paragraph.list.word6", number<record::listWord6>),
    row(record::nameLength, "name length", "nameLength", number<record::nameLength>),
    FieldRow{record::charMask.offset, record::charMask.width, "charMask", "charMask", nullptr, 0,
             charMaskBits},
    FieldRow{record::paraMask.offset, record::paraMask.width, "paraMask", "paraMask", nullptr, 0,
             paraMaskBits},
}};

// The little-endian value of a run of at most 4 bytes.
std::uint32_t runValue(const Fixed& f, const FieldRow& r) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < r.width && i < 4; ++i) {
        value |= std::to_integer<std::uint32_t>(f.bytes()[r.offset + i]) << (8 * i);
    }
    return value;
}

struct Placed {
    std::size_t offset;
    FieldChange change;
};

void addMaskBits(std::vector<Placed>& out, const FieldRow& r, std::uint32_t before,
                 std::uint32_t after) {
    const std::uint32_t changed = before ^ after;
    for (std::uint32_t bit = 1; bit != 0; bit <<= 1) {
        if ((changed & bit) == 0) {
            continue;
        }
        FieldChange c{FieldChange::Kind::maskBit, hexText(bit, 8), hexText(bit, 8),
                      std::string(r.name), (after & bit) != 0};
        if (const auto known = std::ranges::find(r.mask, bit, &MaskBit::bit);
            known != r.mask.end()) {
            c.name = known->name;
            c.key = known->key;
        }
        out.push_back({r.offset, std::move(c)});
    }
}

}  // namespace

std::vector<FieldChange> fixedPartChanges(const Fixed& before, const Fixed& after) {
    const auto was = before.bytes();
    const auto now = after.bytes();
    std::array<bool, record::fixedPartSize> named{};
    std::vector<Placed> placed;
    for (const FieldRow& r : fieldRows) {
        std::fill_n(std::span(named).subspan(r.offset).begin(), r.width, true);
        if (std::ranges::equal(was.subspan(r.offset, r.width), now.subspan(r.offset, r.width))) {
            continue;
        }
        if (!r.mask.empty()) {
            addMaskBits(placed, r, runValue(before, r), runValue(after, r));
            continue;
        }
        if (r.bits != 0 && ((runValue(before, r) ^ runValue(after, r)) & r.bits) == 0) {
            continue;
        }
        const bool shown = std::ranges::any_of(placed, [&](const Placed& p) {
            return p.change.kind == FieldChange::Kind::field && p.change.name == r.name;
        });
        if (!shown) {
            placed.push_back({r.offset,
                              {FieldChange::Kind::field, std::string(r.name), std::string(r.key),
                               r.show(after)}});
        }
    }
    for (std::size_t at = 0; at < record::fixedPartSize;) {
        if (named[at] || was[at] == now[at]) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < record::fixedPartSize && !named[end] && was[end] != now[end]) {
            ++end;
        }
        const std::string name = "bytes " + std::to_string(at) + "-" + std::to_string(end - 1);
        placed.push_back(
            {at, {FieldChange::Kind::field, name, name, bytesText(now.subspan(at, end - at))}});
        at = end;
    }
    std::ranges::stable_sort(placed, {}, &Placed::offset);
    std::vector<FieldChange> changes;
    for (Placed& p : placed) {
        changes.push_back(std::move(p.change));
    }
    return changes;
}

}  // namespace telvo::tool
