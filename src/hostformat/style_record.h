// The host style record: a 274-byte packed fixed part, the UTF-16 name with its 0 unit, and a
// chain of extension blocks. This header is the one description of the layout; docs/
// exchange-format.md explains the fields. Lengths are twips unless noted; colours 0x00BBGGRR.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "hostformat/byte_order.h"

namespace telvo::hostformat {

namespace record {

inline constexpr std::size_t fixedPartSize = 274;
inline constexpr std::size_t nameOffset = fixedPartSize;

//                                                                 offset  meaning
inline constexpr Field<std::uint32_t> recordSize{0};  // 274 + nameLength + blocks
inline constexpr Field<std::uint16_t> styleKind{4};   // see StyleKind
inline constexpr Field<std::int16_t> parentIndex{8};  // 1-based, 0 none
inline constexpr Field<std::int16_t> fontSize{10};    // negated twips
inline constexpr Field<std::int16_t> fontWeight{18};  // 400, 700; 0 not set
inline constexpr Field<std::uint8_t> italic{20};
inline constexpr Field<std::uint8_t> underline{21};
inline constexpr Field<std::uint8_t> strikeout{22};
inline constexpr Area fontNameA{28, 32};  // ANSI, 0-padded
inline constexpr Area fontNameW{76, 64};  // UTF-16, 0-padded
inline constexpr Field<std::uint32_t> textColor{142};
inline constexpr Field<std::uint32_t> backColor{146};
inline constexpr Field<std::uint16_t> paraFlags{150};  // see paraflag
inline constexpr Field<std::int16_t> leftIndent{152};
inline constexpr Field<std::int16_t> rightIndent{154};
inline constexpr Field<std::int16_t> firstIndent{156};  // relative to leftIndent
inline constexpr Field<std::int16_t> spaceBefore{158};
inline constexpr Field<std::int16_t> spaceAfter{160};
inline constexpr Field<std::uint16_t> lineSpacing{162};  // see lineSpacingExact
inline constexpr Field<std::uint16_t> borderFlags{164};  // see borderflag
inline constexpr Field<std::uint16_t> borderWidth{166};
inline constexpr Field<std::uint16_t> borderDistance{168};
inline constexpr Area hostArea170{170, 42};          // 0 on import, not read
inline constexpr Field<std::int16_t> listKind{212};  // see ListKind
inline constexpr Field<std::int16_t> listWord1{214};
inline constexpr Field<std::uint8_t> listByte1{216};
inline constexpr Field<std::int16_t> listWord2{217};
inline constexpr Field<std::int16_t> listWord3{219};
inline constexpr Field<std::int16_t> listWord4{221};
inline constexpr Field<std::int16_t> listWord5{223};
inline constexpr Field<std::uint8_t> bulletChar{225};
inline constexpr Field<std::int16_t> listWord6{226};
inline constexpr Field<std::uint16_t> nameLength{246};  // bytes, with the 0 unit
inline constexpr Field<std::uint32_t> charMask{248};    // see charbit
inline constexpr Field<std::uint32_t> paraMask{252};    // see parabit

static_assert(fontNameA.end() == 60 && fontNameW.end() == 140 && hostArea170.end() == 212);
static_assert(paraMask.end() + 18 == fixedPartSize);

enum StyleKind : std::uint16_t { noKind = 0, paragraphStyle = 1, characterStyle = 2 };

inline constexpr std::uint32_t noTextColor = 0x40000000;
inline constexpr std::uint32_t noBackColor = 0x50000000;
inline constexpr std::uint32_t noBackColorAlt = 0x80000000;

// lineSpacing: bit 15 set means an exact height in twips in the low 15 bits; clear, a percentage.
inline constexpr std::uint16_t lineSpacingExact = 0x8000;

namespace paraflag {
inline constexpr std::uint16_t alignMask = 0xC000;
inline constexpr std::uint16_t alignLeft = 0x0000;
inline constexpr std::uint16_t alignRight = 0x4000;
inline constexpr std::uint16_t alignCenter = 0x8000;
inline constexpr std::uint16_t alignJustify = 0xC000;
inline constexpr std::uint16_t keepTogether = 0x0001;
inline constexpr std::uint16_t keepWithNext = 0x0008;
inline constexpr std::uint16_t pageBreakBefore = 0x0010;
inline constexpr std::uint16_t widowControl2 = 0x0020;
inline constexpr std::uint16_t widowControl3 = 0x0040;
inline constexpr std::uint16_t widowControl4 = 0x0080;
}  // namespace paraflag

namespace borderflag {
inline constexpr std::uint16_t left = 0x0001;
inline constexpr std::uint16_t right = 0x0002;
inline constexpr std::uint16_t top = 0x0004;
inline constexpr std::uint16_t bottom = 0x0008;
inline constexpr std::uint16_t sides = 0x000F;
inline constexpr std::uint16_t singleLine = 0x0020;
inline constexpr std::uint16_t doubleLine = 0x0040;
}  // namespace borderflag

enum ListKind : std::int16_t {
    listNotSet = 0,
    noList = 1,
    bulletList = 2,
    decimalList = 3,
    lowerAlphaList = 4,
    upperAlphaList = 5,
    upperRomanList = 6,
    lowerRomanList = 7,
};

inline constexpr std::uint8_t roundBullet = 0xB7;
inline constexpr std::uint8_t circleBullet = 0x6F;
inline constexpr std::uint8_t squareBullet = 0x7F;

namespace charbit {
inline constexpr std::uint32_t fontName = 1u << 0;
inline constexpr std::uint32_t fontSize = 1u << 1;
inline constexpr std::uint32_t fontWeight = 1u << 2;
inline constexpr std::uint32_t italic = 1u << 3;
inline constexpr std::uint32_t underline = 1u << 4;
inline constexpr std::uint32_t strikeout = 1u << 5;
inline constexpr std::uint32_t textColor = 1u << 7;
inline constexpr std::uint32_t backColor = 1u << 8;
}  // namespace charbit

namespace parabit {
inline constexpr std::uint32_t alignment = 1u << 0;
inline constexpr std::uint32_t leftIndent = 1u << 1;
inline constexpr std::uint32_t rightIndent = 1u << 2;
inline constexpr std::uint32_t firstIndent = 1u << 3;
inline constexpr std::uint32_t spaceBefore = 1u << 4;
inline constexpr std::uint32_t spaceAfter = 1u << 5;
inline constexpr std::uint32_t lineSpacing = 1u << 6;
inline constexpr std::uint32_t borderFlags = 1u << 7;
inline constexpr std::uint32_t borderWidth = 1u << 8;
inline constexpr std::uint32_t listKind = 1u << 11;
inline constexpr std::uint32_t listWord1 = 1u << 12;
inline constexpr std::uint32_t listWord5 = 1u << 15;
inline constexpr std::uint32_t bulletChar = 1u << 16;
inline constexpr std::uint32_t listWord6 = 1u << 17;
inline constexpr std::uint32_t listByte1 = 1u << 18;
inline constexpr std::uint32_t listWord3 = 1u << 19;
inline constexpr std::uint32_t paraFlags = 1u << 20;  // paraFlags bits 0 to 13
}  // namespace parabit

}  // namespace record

// Extension blocks follow the name. Every block starts with its whole size and its id.
namespace extblock {

inline constexpr Field<std::uint32_t> extSize{0};
inline constexpr Field<std::uint32_t> extId{4};

// Value block: a signed value with its unit.
namespace value {
inline constexpr std::size_t size = 24;
inline constexpr Field<std::uint32_t> unit{8};
inline constexpr Field<std::uint32_t> fixed3{12};
inline constexpr std::uint32_t fixed3Value = 3;
inline constexpr Field<std::uint32_t> zero{16};
inline constexpr Field<std::int32_t> value{20};
}  // namespace value

// Keyword block: the code of a keyword.
namespace keyword {
inline constexpr std::size_t size = 20;
inline constexpr Field<std::uint32_t> code{8};
}  // namespace keyword

enum Unit : std::uint32_t { hundredthsEm = 1, twips = 4, percent = 5 };

enum Id : std::uint32_t {
    display = 1,           // keyword, or the table block for table-like display codes
    relativeFontSize = 2,  // value, unit 1 or 5
    marginLeft = 4,        // value, twips
    marginTop = 5,
    marginRight = 6,
    marginBottom = 7,
    whiteSpace = 8,       // keyword
    width = 9,            // value, unit 1, 4 or 5
    relativeIndent = 12,  // value, unit 1 or 5
    position = 13,        // keyword
    offsetTop = 14,       // value, unit 1, 4 or 5
    offsetLeft = 15,
    offsetRight = 16,
    offsetBottom = 17,
    height = 18,           // value, unit 1, 4 or 5
    floating = 19,         // keyword
    pageBreakAfter = 20,   // keyword
    pageBreakBefore = 21,  // keyword
};

// Table block: a display keyword block of a code the display vocabulary marks, followed by the
// payload. The keyword codes are the vocabularies' (vocabularies.h).
namespace table {
inline constexpr std::size_t size = 104;
inline constexpr std::size_t payloadOffset = keyword::size;
// Offsets below are from the start of the block; sides are left, top, right, bottom.
inline constexpr std::size_t borderWidths = payloadOffset + 0;  // 4 x uint16
inline constexpr std::size_t paddings = payloadOffset + 8;      // 4 x uint16
inline constexpr Field<std::uint32_t> backColor{payloadOffset + 16};
inline constexpr Field<std::uint8_t> verticalAlign{payloadOffset + 20};  // see verticalAlign codes
inline constexpr std::size_t borderColors = payloadOffset + 32;          // 4 x uint32
inline constexpr Field<std::uint32_t> mask{payloadOffset + 80};
static_assert(mask.end() == size);

// The verticalAlign codes.
inline constexpr std::uint8_t verticalAlignTop = 0;
inline constexpr std::uint8_t verticalAlignMiddle = 1;
inline constexpr std::uint8_t verticalAlignBottom = 2;

// The per-side fields hold a value for each side, `side` counting from 0 in the order above.
inline constexpr std::size_t sideCount = 4;
constexpr Field<std::uint16_t> borderWidth(std::size_t side) {
    return {borderWidths + 2 * side};
}
constexpr Field<std::uint16_t> padding(std::size_t side) {
    return {paddings + 2 * side};
}
constexpr Field<std::uint32_t> borderColor(std::size_t side) {
    return {borderColors + 4 * side};
}

namespace maskbit {
constexpr std::uint32_t borderWidth(std::size_t side) {
    return 0x1u << side;
}
constexpr std::uint32_t padding(std::size_t side) {
    return 0x10u << side;
}
constexpr std::uint32_t borderColor(std::size_t side) {
    return 0x100u << side;
}
inline constexpr std::uint32_t backColor = 0x1000;
inline constexpr std::uint32_t verticalAlign = 0x2000;
}  // namespace maskbit
}  // namespace table

}  // namespace extblock

// A record's fixed part, held apart from the record while it is being built or compared.
class FixedPart {
  public:
    FixedPart() = default;
    explicit FixedPart(std::span<const std::byte, record::fixedPartSize> bytes) {
        std::copy(bytes.begin(), bytes.end(), bytes_.begin());
    }

    template <std::integral T>
    T get(Field<T> field) const {
        return read(bytes_.data(), field);
    }
    template <std::integral T, std::integral V>
    requires std::same_as<T, V>
    void set(Field<T> field, V value) { write(bytes_.data(), field, value); }
    std::span<std::byte> area(Area area) {
        return std::span(bytes_).subspan(area.offset, area.size);
    }
    std::span<const std::byte> area(Area area) const {
        return std::span(bytes_).subspan(area.offset, area.size);
    }
    std::span<const std::byte, record::fixedPartSize> bytes() const { return bytes_; }
    std::byte* data() noexcept { return bytes_.data(); }

  private:
    std::array<std::byte, record::fixedPartSize> bytes_{};
};

// A record read where it lies in a block whose fixed part and name lie within the block (the
// walk checks that); the block is never changed through it.
class RecordView {
  public:
    explicit RecordView(const std::byte* base) : base_(base) {}

    template <std::integral T>
    T get(Field<T> field) const {
        return read(base_, field);
    }
    std::span<const std::byte> area(Area area) const { return {base_ + area.offset, area.size}; }

    // The name's units up to its first 0 unit, never more than nameLength bytes, into `units`.
    void name(std::u16string& units) const {
        const std::size_t count = get(record::nameLength) / 2u;
        units.resize(count);
        std::size_t length = 0;
        for (; length < count; ++length) {
            const std::uint16_t unit = unitAt(length);
            if (unit == 0) {
                break;
            }
            units[length] = static_cast<char16_t>(unit);
        }
        units.resize(length);
    }
    std::u16string name() const {
        std::u16string units;
        name(units);
        return units;
    }

    // True when name() equals `text`, ASCII letters in either case.
    bool nameIs(std::u16string_view text) const {
        return matchedUnits(text) == text.size() && unitAt(text.size()) == 0;
    }
    // True when name() begins with `text`, ASCII letters in either case.
    bool nameStartsWith(std::u16string_view text) const {
        return matchedUnits(text) == text.size();
    }

  private:
    // The name's unit at `index`; 0 past the name field.
    std::uint16_t unitAt(std::size_t index) const {
        return index < get(record::nameLength) / 2u
                   ? loadLe<std::uint16_t>(base_ + record::nameOffset + 2 * index)
                   : std::uint16_t{0};
    }
    // How many leading units of name() match `text`, ASCII letters in either case.
    std::size_t matchedUnits(std::u16string_view text) const {
        std::size_t i = 0;
        while (i < text.size()) {
            const std::uint16_t unit = unitAt(i);
            if (unit == 0 || foldCase(unit) != foldCase(text[i])) {
                break;
            }
            ++i;
        }
        return i;
    }

    static constexpr std::uint16_t foldCase(std::uint16_t unit) noexcept {
        return unit >= u'A' && unit <= u'Z' ? static_cast<std::uint16_t>(unit - u'A' + u'a') : unit;
    }

    const std::byte* base_;
};

}  // namespace telvo::hostformat
