/*
 * Compares a working style field by field with the style it is based on and resets the fields that
 * are equal. Character fields also lose their bit in charMask, by which recordToRule later picks
 * the declarations of a character style. The style is changed in place, so this has to run before
 * its rule is made.
 */
#include "export/diff_with_parent.h"

#include <algorithm>

#include "platform/platform.h"

namespace telvo {
namespace {

namespace record = hostformat::record;

// `parent` may be `style` itself: every field is compared before it is reset.
template <typename T, typename V>
bool resetIfShared(T& field, const T& parentField, V resetTo) {
    if (field != parentField) {
        return false;
    }
    field = static_cast<T>(resetTo);
    return true;
}

}  // namespace

void diffWithParent(WorkingStyle& style, WorkingTable& table) {
    namespace charbit = record::charbit;
    if (style.parentIndex <= 1) {
        return;
    }
    // A parent higher up the table may already be reduced: once its font size of -240 has become
    // 0, a child at -240 differs from it and keeps its own.
    const WorkingStyle* const found = table.atPosition(style.parentIndex);
    if (found == nullptr || found->namedBody) {
        return;
    }
    const WorkingStyle& parent = *found;
    std::uint32_t cleared = 0;

    if (resetIfShared(style.fontSize, parent.fontSize, 0)) {
        cleared |= charbit::fontSize;
    }
    // An emptied face makes recordToRule leave out font-family.
    if (platform::compareAnsi(style.face.data(), parent.face.data()) == 0) {
        std::ranges::fill(style.face, '\0');
        cleared |= charbit::fontName;
    }
    if (resetIfShared(style.fontWeight, parent.fontWeight, 0)) {
        cleared |= charbit::fontWeight;
    }
    if (resetIfShared(style.italic, parent.italic, 0)) {
        cleared |= charbit::italic;
    }
    if (resetIfShared(style.underline, parent.underline, 0)) {
        cleared |= charbit::underline;
    }
    if (resetIfShared(style.strikeout, parent.strikeout, 0)) {
        cleared |= charbit::strikeout;
    }
    // 0 would be black, so a shared colour is reset to a marker for which no declaration is
    // written.
    if (resetIfShared(style.textColor, parent.textColor, record::noTextColor)) {
        cleared |= charbit::textColor;
    }
    if (resetIfShared(style.backColor, parent.backColor, record::noBackColorAlt)) {
        cleared |= charbit::backColor;
    }
    style.charMask &= ~cleared;

    resetIfShared(style.paraFlags, parent.paraFlags, 0);
    resetIfShared(style.leftIndent, parent.leftIndent, 0);
    resetIfShared(style.rightIndent, parent.rightIndent, 0);
    resetIfShared(style.firstIndent, parent.firstIndent, 0);
    resetIfShared(style.spaceBefore, parent.spaceBefore, 0);
    resetIfShared(style.spaceAfter, parent.spaceAfter, 0);
    resetIfShared(style.lineSpacing, parent.lineSpacing, 0);
    resetIfShared(style.borderFlags, parent.borderFlags, 0);
    resetIfShared(style.borderWidth, parent.borderWidth, 0);
    resetIfShared(style.borderDistance, parent.borderDistance, 0);
    resetIfShared(style.listKind, parent.listKind, record::noList);
    resetIfShared(style.bulletChar, parent.bulletChar, 0);

    constexpr std::uint16_t singleSpacing = 100;
    // At 0 the paragraph code writes no line-height, where 100 would give 100%. A style that
    // returned above does not get here.
    if (style.lineSpacing == singleSpacing) {
        style.lineSpacing = 0;
    }
}

}  // namespace telvo
