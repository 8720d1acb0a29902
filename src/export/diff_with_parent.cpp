#include "export/diff_with_parent.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/platform.h"

namespace telvo {
namespace {

using hostformat::RecordView;
namespace record = hostformat::record;

// fontNameA holds no terminator when all 32 bytes are used.
std::array<char, record::fontNameA.size + 1> faceText(const RecordView& view) {
    std::array<char, record::fontNameA.size + 1> text{};
    const auto area = view.area(record::fontNameA);
    std::transform(area.begin(), area.end(), text.begin(),
                   [](std::byte b) { return static_cast<char>(b); });
    return text;
}

template <typename T, typename V>
bool resetIfShared(const RecordView& view, const RecordView& parent, hostformat::Field<T> field,
                   V resetTo) {
    if (view.get(field) != parent.get(field)) {
        return false;
    }
    view.set(field, static_cast<T>(resetTo));
    return true;
}

void clearCharBit(const RecordView& view, std::uint32_t bit) {
    view.set(record::charMask, view.get(record::charMask) & ~bit);
}

}  // namespace

void diffWithParent(const RecordView& view, WorkingTable& table) {
    namespace charbit = record::charbit;
    const long parentIndex = view.get(record::parentIndex);
    if (parentIndex <= 1) {
        return;
    }
    const std::optional<RecordView> found = table.atPosition(parentIndex);
    if (!found || found->nameIs(u"body")) {
        return;
    }
    const RecordView& parent = *found;

    if (resetIfShared(view, parent, record::fontSize, 0)) {
        clearCharBit(view, charbit::fontSize);
    }
    if (platform::compareAnsi(faceText(view).data(), faceText(parent).data()) == 0) {
        std::ranges::fill(view.area(record::fontNameA), std::byte{0});
        std::ranges::fill(view.area(record::fontNameW), std::byte{0});
        clearCharBit(view, charbit::fontName);
    }
    if (resetIfShared(view, parent, record::fontWeight, 0)) {
        clearCharBit(view, charbit::fontWeight);
    }
    if (resetIfShared(view, parent, record::italic, 0)) {
        clearCharBit(view, charbit::italic);
    }
    if (resetIfShared(view, parent, record::underline, 0)) {
        clearCharBit(view, charbit::underline);
    }
    if (resetIfShared(view, parent, record::strikeout, 0)) {
        clearCharBit(view, charbit::strikeout);
    }
    if (resetIfShared(view, parent, record::textColor, record::noTextColor)) {
        clearCharBit(view, charbit::textColor);
    }
    if (resetIfShared(view, parent, record::backColor, record::noBackColorAlt)) {
        clearCharBit(view, charbit::backColor);
    }

    resetIfShared(view, parent, record::paraFlags, 0);
    resetIfShared(view, parent, record::leftIndent, 0);
    resetIfShared(view, parent, record::rightIndent, 0);
    resetIfShared(view, parent, record::firstIndent, 0);
    resetIfShared(view, parent, record::spaceBefore, 0);
    resetIfShared(view, parent, record::spaceAfter, 0);
    resetIfShared(view, parent, record::lineSpacing, 0);
    resetIfShared(view, parent, record::borderFlags, 0);
    resetIfShared(view, parent, record::borderWidth, 0);
    resetIfShared(view, parent, record::borderDistance, 0);
    resetIfShared(view, parent, record::listKind, record::noList);
    resetIfShared(view, parent, record::listWord1, 0);
    resetIfShared(view, parent, record::listWord2, 0);
    resetIfShared(view, parent, record::listWord4, 0);
    resetIfShared(view, parent, record::listWord5, 0);
    resetIfShared(view, parent, record::listWord6, 0);
    resetIfShared(view, parent, record::bulletChar, 0);

    constexpr std::uint16_t singleSpacing = 100;
    if (view.get(record::lineSpacing) == singleSpacing) {
        view.set(record::lineSpacing, std::uint16_t{0});
    }
}

}  // namespace telvo
