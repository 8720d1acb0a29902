#include "export/paragraph_declarations.h"

#include <cmath>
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

// The border-width or padding text for the sides that have a border; the other sides get 0.
ValueText sideList(std::uint16_t sides, std::string_view value, std::string_view unit) {
    const bool left = (sides & borderflag::left) != 0;
    const bool right = (sides & borderflag::right) != 0;
    const bool top = (sides & borderflag::top) != 0;
    const bool bottom = (sides & borderflag::bottom) != 0;
    ValueText text;
    auto item = [&](bool set) { text.append(set ? value : "0").append(unit); };
    auto items = [&](std::initializer_list<bool> sets) {
        bool first = true;
        for (const bool set : sets) {
            if (!first) {
                text.append(" ");
            }
            first = false;
            item(set);
        }
    };
    switch (sides) {
        case borderflag::sides:
            items({true});
            return text;
        case borderflag::top | borderflag::bottom:
            items({true, false});
            return text;
        case borderflag::left | borderflag::right:
            items({false, true});
            return text;
        default:
            break;
    }
    if (left == right) {
        items({top, left, bottom});
    } else {
        items({top, right, bottom, left});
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
        appendDeclaration(list, prop::borderWidth, sideList(sides, width.view(), "px").view());
        ValueText distance;
        distance.appendTwentieths(style.borderDistance);
        appendDeclaration(list, prop::padding, sideList(sides, distance.view(), "pt").view());
    }

    if (listKind != record::noList) {
        appendDeclaration(list, prop::listStyleType, listStyleType(listKind, style.bulletChar));
        appendDeclaration(list, prop::listStylePosition, firstIndent < 0 ? "outside" : "inside");
    }
}

}  // namespace telvo
