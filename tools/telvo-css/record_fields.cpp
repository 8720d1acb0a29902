/*
 * Compares two fixed parts and names what differs between them. A first walk over the described
 * fields notes the bytes each one covers and collects changed values or, for a mask, changed bits.
 * A second walk picks up changed bytes that no field covers. Both add to one list that remembers
 * byte offsets, and a stable sort by offset then sets the order of the result.
 */
#include "record_fields.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "hostformat/format_description.h"
#include "model_fields.h"
#include "text_codec.h"
#include "value_text.h"

namespace telvo::tool {
namespace {

namespace hf = hostformat;
namespace record = hf::record;

namespace format = hf::format;

using Fixed = hf::FixedPart;
using format::RecordField;

// Ends at the first 0 unit, or at the end of the area when the face fills it; an odd last byte is
// ignored.
std::string wideFace(std::span<const std::byte> area) {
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

// The field's value as the table shows it.
std::string fieldText(const Fixed& f, const RecordField& r) {
    using enum format::ValueKind;
    const auto area = f.bytes().subspan(r.offset, r.width);
    switch (r.kind) {
        case ansiText:
            return ansiFaceName(area);
        case utf16Text:
            return wideFace(area);
        case bytes:
            return hexBytesText(area);
        default:
            break;
    }
    const std::int64_t n = fieldNumber(f, r);
    return valueText(r.kind, r.bits != 0 ? n & r.bits : n);
}

// Which mask a mask field is.
format::Mask maskKindOf(const RecordField& r) {
    return r.offset == record::charMask.offset ? format::Mask::character : format::Mask::paragraph;
}

struct Placed {
    std::size_t offset;
    FieldChange change;
};

void addMaskBits(std::vector<Placed>& out, const RecordField& r, std::uint32_t before,
                 std::uint32_t after) {
    // From 0b0101 to 0b0110 the XOR is 0b0011: bit 1 is reported as cleared and bit 2 as set,
    // while bit 4, set in both, is passed over.
    const std::uint32_t changed = before ^ after;
    // The loop ends when the shift pushes the top bit out and leaves 0.
    for (std::uint32_t bit = 1; bit != 0; bit <<= 1) {
        if ((changed & bit) == 0) {
            continue;
        }
        // The bit in hex stands for name and key until a field that it governs is found.
        FieldChange c{FieldChange::Kind::maskBit, hexText(bit, 8), hexText(bit, 8),
                      std::string(r.label), (after & bit) != 0};
        if (const RecordField* known = format::fieldOfBit(maskKindOf(r), bit)) {
            c.name = known->label;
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
    for (const RecordField& r : format::recordFields) {
        // Marked ahead of the `continue`s below, so that the byte walk never reports again what a
        // field covers.
        std::fill_n(std::span(named).subspan(r.offset).begin(), r.width, true);
        if (std::ranges::equal(was.subspan(r.offset, r.width), now.subspan(r.offset, r.width))) {
            continue;
        }
        const auto wasNumber = static_cast<std::uint32_t>(fieldNumber(before, r));
        const auto nowNumber = static_cast<std::uint32_t>(fieldNumber(after, r));
        if (r.kind == format::ValueKind::maskBits) {
            addMaskBits(placed, r, wasNumber, nowNumber);
            continue;
        }
        // Fields can share bytes. With bits 0x03, a change from 0x10 to 0x14 differs in the bytes
        // but not in this field, so it is skipped here.
        if (r.bits != 0 && ((wasNumber ^ nowNumber) & r.bits) == 0) {
            continue;
        }
        // Rows with the same label give one change, with the key and value of the first that
        // differs.
        const bool shown = std::ranges::any_of(placed, [&](const Placed& p) {
            return p.change.kind == FieldChange::Kind::field && p.change.name == r.label;
        });
        if (!shown) {
            placed.push_back({r.offset,
                              {FieldChange::Kind::field, std::string(r.label), std::string(r.key),
                               fieldText(after, r)}});
        }
    }
    // A run ends at an unchanged byte or at one a field covers: changes in 40, 41 and 43 give
    // "bytes 40-41" and "bytes 43-43".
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
            {at, {FieldChange::Kind::field, name, name, hexBytesText(now.subspan(at, end - at))}});
        at = end;
    }
    // Has to be stable: the bits of one mask share its offset and stay in order from low to high.
    std::ranges::stable_sort(placed, {}, &Placed::offset);
    std::vector<FieldChange> changes;
    for (Placed& p : placed) {
        changes.push_back(std::move(p.change));
    }
    return changes;
}

}  // namespace telvo::tool
