#include "export/paragraph_declarations.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "css/properties.h"
#include "export/record_to_rule.h"
#include "export/value_text.h"
#include "hostformat/vocabularies.h"

namespace telvo {
namespace {

namespace record = hostformat::record;
namespace paraflag = record::paraflag;
namespace borderflag = record::borderflag;
namespace prop = css::prop;
namespace vocab = hostformat::vocab;

// A twip is a twentieth of a point: 240 gives 12pt.
ValueText& appendPoints(ValueText& text, long twips) {
    return text.appendTwentieths(twips).append("pt");
}

std::string_view alignment(std::uint16_t flags) {
    return vocab::writtenWord(vocab::textAlign, flags & paraflag::alignMask, "left");
}

// The keyword of V that sets a paragraph flag, when `flags` has that flag.
template <const vocab::Vocabulary& V>
void appendParagraphFlag(css::DeclarationList& list, css::PropertyId id, std::uint16_t flags) {
    constexpr std::size_t row = vocab::firstWritten(V);
    static_assert(row < V.words.size() && V.words[row].detail != 0,
                  "export writes the keyword that sets a paragraph flag");
    if ((flags & V.words[row].detail) != 0) {
        appendDeclaration(list, id, V.words[row].keyword);
    }
}

// The items of the border-width and padding texts for each set of sides, in the order written,
// and whether each stands for a side with a border: all four sides give one item, top and
// bottom or left and right two; otherwise left and right agreeing give three (top, left and
// right, bottom), and differing four (top, right, bottom, left).
struct SideItems {
    std::size_t count = 0;
    std::array<bool, 4> bordered{};
};

constexpr auto sideItems = [] {
    std::array<SideItems, borderflag::sides + 1> made{};
    for (std::size_t sides = 0; sides < made.size(); ++sides) {
        const bool left = (sides & borderflag::left) != 0;
        const bool right = (sides & borderflag::right) != 0;
        const bool top = (sides & borderflag::top) != 0;
        const bool bottom = (sides & borderflag::bottom) != 0;
        SideItems& items = made[sides];
        if (sides == borderflag::sides) {
            items = {1, {true}};
        } else if (sides == (borderflag::top | borderflag::bottom)) {
            items = {2, {true, false}};
        } else if (sides == (borderflag::left | borderflag::right)) {
            items = {2, {false, true}};
        } else if (left == right) {
            items = {3, {top, left, bottom}};
        } else {
            items = {4, {top, right, bottom, left}};
        }
    }
    return made;
}();

// The border-width or padding text for the sides that have a border; the other sides get 0.
// Units have two letters.
ValueText sideList(std::uint16_t sides, const ValueText& value, const char (&unitName)[3]) {
    const std::string_view unit(unitName, 2);
    const SideItems& items = sideItems[sides & borderflag::sides];
    ValueText bordered = value;
    bordered.append(unit);
    ValueText plain;
    plain.append("0").append(unit);
    ValueText text;
    for (std::size_t i = 0; i < items.count; ++i) {
        if (i != 0) {
            text.append(" ");
        }
        text.append(items.bordered[i] ? bordered : plain);
    }
    return text;
}

// The word written for a numbered list kind; a bullet list, and a kind of no word, take their
// bullet's word, and a bullet of none the first bullet word.
std::string_view listStyleType(std::int16_t kind, std::uint8_t bullet) {
    const vocab::Vocabulary& types = vocab::listStyleType;
    if (kind != record::bulletList) {
        const std::string_view numbered =
            vocab::writtenWord(types, static_cast<std::uint32_t>(kind), "");
        if (!numbered.empty()) {
            return numbered;
        }
    }
    const vocab::Word* first = nullptr;
    for (const vocab::Word& word : types.words) {
        if (word.written() && word.code == record::bulletList) {
            if (word.detail == bullet) {
                return word.keyword;
            }
            first = first == nullptr ? &word : first;
        }
    }
    return first->keyword;
}

}  // namespace

void appendParagraphDeclarations(const WorkingStyle& style, int pixelsPerInch,
                                 css::DeclarationList& list) {
    const std::uint16_t flags = style.paraFlags;
    appendDeclaration(list, prop::textAlign, alignment(flags));
    appendParagraphFlag<vocab::pageBreakInside>(list, prop::pageBreakInside, flags);
    appendParagraphFlag<vocab::pageBreakAfter>(list, prop::pageBreakAfter, flags);
    appendParagraphFlag<vocab::pageBreakBefore>(list, prop::pageBreakBefore, flags);
    struct WidowControl {
        std::uint16_t flag;
        std::string_view lines;
    };
    for (const WidowControl control :
         {WidowControl{paraflag::widowControl2, "2"}, WidowControl{paraflag::widowControl3, "3"},
          WidowControl{paraflag::widowControl4, "4"}}) {
        if ((flags & control.flag) != 0) {
            appendDeclaration(list, prop::widows, control.lines);
            appendDeclaration(list, prop::orphans, control.lines);
        }
    }

    const std::int16_t listKind = style.listKind;
    const std::int16_t firstIndent = style.firstIndent;
    if (!style.bodyField) {
        ValueText margin;
        appendPoints(margin, style.spaceBefore).append(" ");
        appendPoints(margin, style.rightIndent).append(" ");
        appendPoints(margin, style.spaceAfter).append(" ");
        appendPoints(margin, style.leftIndent);
        appendDeclaration(list, prop::margin, margin.view());
        if (listKind == record::noList) {
            ValueText indent;
            appendDeclaration(list, prop::textIndent, appendPoints(indent, firstIndent).view());
        }
    }

    if (const std::uint16_t spacing = style.lineSpacing; spacing != 0) {
        ValueText height;
        if ((spacing & record::lineSpacingExact) != 0) {
            appendPoints(height, spacing & ~record::lineSpacingExact);
        } else {
            height.appendInteger(spacing).append("%");
        }
        appendDeclaration(list, prop::lineHeight, height.view());
    }

    if (const std::uint16_t borders = style.borderFlags; (borders & borderflag::sides) != 0) {
        const std::uint16_t sides = borders & borderflag::sides;
        appendDeclaration(list, prop::borderColor, "black");
        appendDeclaration(
            list, prop::borderStyle,
            vocab::writtenWord(vocab::borderStyle,
                               (borders & borderflag::doubleLine) != 0 ? borderflag::doubleLine
                                                                       : borderflag::singleLine,
                               ""));
        const double pixels =
            std::round(static_cast<double>(style.borderWidth) * pixelsPerInch / 1440.0);
        ValueText width;
        width.appendInteger(static_cast<long long>(pixels));
        appendDeclaration(list, prop::borderWidth, sideList(sides, width, "px").view());
        ValueText distance;
        distance.appendTwentieths(style.borderDistance);
        appendDeclaration(list, prop::padding, sideList(sides, distance, "pt").view());
    }

    if (listKind != record::noList) {
        appendDeclaration(list, prop::listStyleType, listStyleType(listKind, style.bulletChar));
        appendDeclaration(list, prop::listStylePosition, firstIndent < 0 ? "outside" : "inside");
    }
}

}  // namespace telvo
