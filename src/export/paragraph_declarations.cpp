/*
 * Translates the paragraph fields of a working style into declarations, appended in a fixed order:
 * alignment, page breaks, widow control, margins and indent, line height, borders, list style. It
 * runs on the style as diffWithParent left it, so a line spacing of 0, no border side or no list
 * kind means that nothing is written for that group. Small helpers pick the keywords and build the
 * lists of side values; lengths go through ValueText.
 */
#include "export/paragraph_declarations.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "css/properties.h"
#include "export/record_to_rule.h"
#include "export/value_text.h"

namespace telvo {
namespace {

namespace record = hostformat::record;
namespace paraflag = record::paraflag;
namespace borderflag = record::borderflag;
namespace prop = css::prop;

// A twip is a twentieth of a point: 240 gives 12pt.
ValueText& appendPoints(ValueText& text, long twips) {
    return text.appendTwentieths(twips).append("pt");
}

std::string_view alignment(std::uint16_t flags) {
    // The alignment is a small field inside the flags, so it is masked out and compared as a
    // whole, not tested bit by bit. Values without a case of their own count as left.
    switch (flags & paraflag::alignMask) {
        case paraflag::alignRight:
            return "right";
        case paraflag::alignCenter:
            return "center";
        case paraflag::alignJustify:
            return "justify";
        default:
            return "left";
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
    // These cases compare the whole set, so `sides` must hold side bits only, as the caller's mask
    // ensures. One value stands for all four sides; two stand for top and bottom, then left and
    // right.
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
    // Three values mean top, left and right together, bottom; four go clockwise from the top. A
    // width of 1px on the top alone gives "1px 0px 0px", on the left alone "0px 0px 0px 1px".
    if (left == right) {
        items({top, left, bottom});
    } else {
        items({top, right, bottom, left});
    }
    return text;
}

std::string_view listStyleType(std::int16_t kind, std::uint8_t bullet) {
    switch (kind) {
        case record::decimalList:
            return "decimal";
        case record::lowerAlphaList:
            return "lower-alpha";
        case record::upperAlphaList:
            return "upper-alpha";
        case record::upperRomanList:
            return "upper-roman";
        case record::lowerRomanList:
            return "lower-roman";
        default:
            break;
    }
    // The bullet counts only when the kind is none of the numbered lists above.
    switch (bullet) {
        case record::circleBullet:
            return "circle";
        case record::squareBullet:
            return "square";
        default:
            return "disc";
    }
}

}  // namespace

void appendParagraphDeclarations(const WorkingStyle& style, int pixelsPerInch,
                                 css::DeclarationList& list) {
    const std::uint16_t flags = style.paraFlags;
    appendDeclaration(list, prop::textAlign, alignment(flags));
    if ((flags & paraflag::keepTogether) != 0) {
        appendDeclaration(list, prop::pageBreakInside, "avoid");
    }
    if ((flags & paraflag::keepWithNext) != 0) {
        appendDeclaration(list, prop::pageBreakAfter, "avoid");
    }
    if ((flags & paraflag::pageBreakBefore) != 0) {
        appendDeclaration(list, prop::pageBreakBefore, "always");
    }
    struct WidowControl {
        std::uint16_t flag;
        std::string_view lines;
    };
    // Each flag is tested on its own and sets both counts; with two flags set, both pairs are
    // appended, the larger count last.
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
        // The margin shorthand takes its sides in the order top, right, bottom, left.
        appendPoints(margin, style.spaceBefore).append(" ");
        appendPoints(margin, style.rightIndent).append(" ");
        appendPoints(margin, style.spaceAfter).append(" ");
        appendPoints(margin, style.leftIndent);
        appendDeclaration(list, prop::margin, margin.view());
        // In a list the first indent is not written as a length; its sign picks the marker
        // position further down.
        if (listKind == record::noList) {
            ValueText indent;
            appendDeclaration(list, prop::textIndent, appendPoints(indent, firstIndent).view());
        }
    }

    if (const std::uint16_t spacing = style.lineSpacing; spacing != 0) {
        ValueText height;
        // One field holds two units, told apart by the flag bit. With the bit set the rest is a
        // height in twips, so the flag plus 240 gives 12pt; without it the number is a percentage,
        // so 150 gives 150%.
        if ((spacing & record::lineSpacingExact) != 0) {
            appendPoints(height, spacing & ~record::lineSpacingExact);
        } else {
            height.appendInteger(spacing).append("%");
        }
        appendDeclaration(list, prop::lineHeight, height.view());
    }

    // The line style bit alone opens nothing: at least one side has to be set.
    if (const std::uint16_t borders = style.borderFlags; (borders & borderflag::sides) != 0) {
        const std::uint16_t sides = borders & borderflag::sides;
        appendDeclaration(list, prop::borderColor, "black");
        appendDeclaration(list, prop::borderStyle,
                          (borders & borderflag::doubleLine) != 0 ? "double" : "solid");
        // An inch has 1440 twips. At 96 pixels per inch a width of 15 gives 1px, and 7 gives 0.47,
        // which rounds to 0px.
        const double pixels =
            std::round(static_cast<double>(style.borderWidth) * pixelsPerInch / 1440.0);
        ValueText width;
        width.appendInteger(static_cast<long long>(pixels));
        // The temporary text lives until the end of the whole statement, so its view holds while
        // appendDeclaration runs.
        appendDeclaration(list, prop::borderWidth, sideList(sides, width.view(), "px").view());
        ValueText distance;
        distance.appendTwentieths(style.borderDistance);
        appendDeclaration(list, prop::padding, sideList(sides, distance.view(), "pt").view());
    }

    if (listKind != record::noList) {
        appendDeclaration(list, prop::listStyleType, listStyleType(listKind, style.bulletChar));
        // A negative first indent is a hanging one, which leaves room for the marker outside the
        // text.
        appendDeclaration(list, prop::listStylePosition, firstIndent < 0 ? "outside" : "inside");
    }
}

}  // namespace telvo
