// Which attribute of the tool's model holds which field of the fixed part: the fields that read
// and write as plain numbers, found in the format description by their JSON key, so that their
// offsets, widths, mask bits, labels and keys are taken from there. The font name, the alignment
// and the other paraFlags bits are read and written apart. The table payload's fields are read
// and written by their rows of the description.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "hostformat/byte_order.h"
#include "hostformat/format_description.h"
#include "style_model.h"

namespace telvo::tool {

template <typename Owner, typename T>
struct ModelField {
    const hostformat::format::RecordField& field;
    std::optional<T> Owner::*member;
};

// Not `bind`: the member's std::optional brings std::bind in by argument-dependent lookup.
template <typename Owner, typename T>
constexpr ModelField<Owner, T> bindKey(std::string_view key, std::optional<T> Owner::*member) {
    return {*hostformat::format::fieldOfKey(key), member};
}

// The fields the model holds apart from the bound ones.
inline constexpr const hostformat::format::RecordField& kindField =
    *hostformat::format::fieldOfKey("kind");
inline constexpr const hostformat::format::RecordField& parentField =
    *hostformat::format::fieldOfKey("parent");
inline constexpr const hostformat::format::RecordField& fontField =
    *hostformat::format::fieldOfKey("character.font");
inline constexpr const hostformat::format::RecordField& alignField =
    *hostformat::format::fieldOfKey("paragraph.align");
inline constexpr const hostformat::format::RecordField& paraFlagsField =
    *hostformat::format::fieldOfKey("paragraph.flags");

// The last part of a dotted JSON key: "size" of "character.size".
constexpr std::string_view keyName(std::string_view key) {
    const auto dot = key.rfind('.');
    return dot == std::string_view::npos ? key : key.substr(dot + 1);
}
constexpr std::string_view keyName(const hostformat::format::RecordField& field) {
    return keyName(field.key);
}

inline constexpr std::tuple characterFields{
    bindKey("character.size", &CharacterAttributes::fontSize),
    bindKey("character.weight", &CharacterAttributes::weight),
    bindKey("character.italic", &CharacterAttributes::italic),
    bindKey("character.underline", &CharacterAttributes::underline),
    bindKey("character.strikeout", &CharacterAttributes::strikeout),
    bindKey("character.color", &CharacterAttributes::color),
    bindKey("character.background", &CharacterAttributes::background),
};

// In two parts, for the JSON form writes the other paraFlags bits between them.
inline constexpr std::tuple paragraphSpacingFields{
    bindKey("paragraph.leftIndent", &ParagraphAttributes::leftIndent),
    bindKey("paragraph.rightIndent", &ParagraphAttributes::rightIndent),
    bindKey("paragraph.firstIndent", &ParagraphAttributes::firstIndent),
    bindKey("paragraph.spaceBefore", &ParagraphAttributes::spaceBefore),
    bindKey("paragraph.spaceAfter", &ParagraphAttributes::spaceAfter),
    bindKey("paragraph.lineSpacing", &ParagraphAttributes::lineSpacing),
};

inline constexpr std::tuple paragraphBorderFields{
    bindKey("paragraph.border", &ParagraphAttributes::borderFlags),
    bindKey("paragraph.borderWidth", &ParagraphAttributes::borderWidth),
    bindKey("paragraph.borderDistance", &ParagraphAttributes::borderDistance),
};

inline constexpr auto paragraphFields =
    std::tuple_cat(paragraphSpacingFields, paragraphBorderFields);

inline constexpr std::tuple listFields{
    bindKey("paragraph.list.kind", &ListAttributes::kind),
    bindKey("paragraph.list.bullet", &ListAttributes::bullet),
    bindKey("paragraph.list.word1", &ListAttributes::word1),
    bindKey("paragraph.list.byte1", &ListAttributes::byte1),
    bindKey("paragraph.list.word3", &ListAttributes::word3),
    bindKey("paragraph.list.word5", &ListAttributes::word5),
    bindKey("paragraph.list.word6", &ListAttributes::word6),
};

// The little-endian value of the field's first 4 bytes at most, sign-extended when the field
// is signed.
inline std::int64_t fieldNumber(const hostformat::FixedPart& fixed,
                                const hostformat::format::RecordField& field) {
    const std::size_t width = std::min<std::size_t>(field.width, 4);
    const std::uint64_t value = hostformat::loadLeRun(fixed.bytes().data() + field.offset, width);
    return field.isSigned ? hostformat::signExtend(value, width) : static_cast<std::int64_t>(value);
}

// Stores the low bytes of `value` in the field.
inline void setFieldNumber(hostformat::FixedPart& fixed,
                           const hostformat::format::RecordField& field, std::int64_t value) {
    const auto area = fixed.area(hostformat::Area{field.offset, field.width});
    hostformat::storeLeRun(area.data(), area.size(), static_cast<std::uint64_t>(value));
}

// Side `side` of a table payload field, the block starting at `block`.
inline std::uint32_t payloadValue(const std::byte* block,
                                  const hostformat::format::TablePayloadField& field,
                                  std::size_t side) {
    return static_cast<std::uint32_t>(
        hostformat::loadLeRun(block + hostformat::format::sideOffset(field, side), field.width));
}

inline void setPayloadValue(std::byte* block, const hostformat::format::TablePayloadField& field,
                            std::size_t side, std::uint32_t value) {
    hostformat::storeLeRun(block + hostformat::format::sideOffset(field, side), field.width, value);
}

// The mask that holds the field's bit.
inline std::uint32_t maskOf(const hostformat::FixedPart& fixed,
                            const hostformat::format::RecordField& field) {
    namespace record = hostformat::record;
    return fixed.get(field.mask == hostformat::format::Mask::character ? record::charMask
                                                                       : record::paraMask);
}

// Calls `fn` with each bound field of `fields`, in their order.
template <typename Fields, typename Fn>
void forEachField(const Fields& fields, Fn&& fn) {
    std::apply([&](const auto&... f) { (fn(f), ...); }, fields);
}

// Sets each attribute of `fields` whose field counts: its mask bit is set, or, for a field
// without one, it is not 0.
template <typename Owner, typename... Ts>
void readFields(const hostformat::FixedPart& fixed, Owner& owner,
                const std::tuple<ModelField<Owner, Ts>...>& fields) {
    forEachField(fields, [&](const auto& f) {
        const std::int64_t n = fieldNumber(fixed, f.field);
        if (f.field.bit == 0 ? n != 0 : (maskOf(fixed, f.field) & f.field.bit) != 0) {
            owner.*f.member =
                static_cast<typename std::remove_cvref_t<decltype(owner.*f.member)>::value_type>(n);
        }
    });
}

// Writes each attribute of `fields` that is given and sets its mask bit in `mask`.
template <typename Owner, typename... Ts>
void writeFields(hostformat::FixedPart& fixed, const Owner& owner,
                 const std::tuple<ModelField<Owner, Ts>...>& fields, std::uint32_t& mask) {
    forEachField(fields, [&](const auto& f) {
        if (const auto& value = owner.*f.member) {
            setFieldNumber(fixed, f.field, static_cast<std::int64_t>(*value));
            mask |= f.field.bit;
        }
    });
}

}  // namespace telvo::tool
