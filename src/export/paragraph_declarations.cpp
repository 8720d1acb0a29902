#include "export/paragraph_declarations.h"

#include <cmath>
#include <string>

#include "css/properties.h"
#include "export/number_format.h"
#include "export/record_to_rule.h"

namespace telvo {
namespace {

using hostformat::RecordView;
namespace record = hostformat::record;
namespace paraflag = record::paraflag;
namespace borderflag = record::borderflag;
namespace prop = css::prop;

std::string points(double twips) {
    return formatNumber(twips / 20.0) + "pt";
}

const char* alignment(std::uint16_t flags) {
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
std::string sideList(std::uint16_t sides, const std::string& value, std::string_view unit) {
    const bool left = (sides & borderflag::left) != 0;
    const bool right = (sides & borderflag::right) != 0;
    const bool top = (sides & borderflag::top) != 0;
    const bool bottom = (sides & borderflag::bottom) != 0;
    auto item = [&](bool set) { return (set ? value : std::string("0")) + std::string(unit); };
    switch (sides) {
        case borderflag::sides:
            return item(true);
        case borderflag::top | borderflag::bottom:
            return item(true) + " " + item(false);
        case borderflag::left | borderflag::right:
            return item(false) + " " + item(true);
        default:
            break;
    }
    if (left == right) {
        return item(top) + " " + item(left) + " " + item(bottom);
    }
    return item(top) + " " + item(right) + " " + item(bottom) + " " + item(left);
}

const char* listStyleType(std::int16_t kind, std::uint8_t bullet) {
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

void appendParagraphDeclarations(const RecordView& view, bool isBody, int pixelsPerInch,
                                 css::DeclarationList& list) {
    const std::uint16_t flags = view.get(record::paraFlags);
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
        const char* lines;
    };
    for (const WidowControl control :
         {WidowControl{paraflag::widowControl2, "2"}, WidowControl{paraflag::widowControl3, "3"},
          WidowControl{paraflag::widowControl4, "4"}}) {
        if ((flags & control.flag) != 0) {
            appendDeclaration(list, prop::widows, control.lines);
            appendDeclaration(list, prop::orphans, control.lines);
        }
    }

    const std::int16_t listKind = view.get(record::listKind);
    const std::int16_t firstIndent = view.get(record::firstIndent);
    if (!isBody) {
        appendDeclaration(list, prop::margin,
                          points(view.get(record::spaceBefore)) + " " +
                              points(view.get(record::rightIndent)) + " " +
                              points(view.get(record::spaceAfter)) + " " +
                              points(view.get(record::leftIndent)));
        if (listKind == record::noList) {
            appendDeclaration(list, prop::textIndent, points(firstIndent));
        }
    }

    if (const std::uint16_t spacing = view.get(record::lineSpacing); spacing != 0) {
        appendDeclaration(list, prop::lineHeight,
                          (spacing & record::lineSpacingExact) != 0
                              ? points(spacing & ~record::lineSpacingExact)
                              : formatInteger(spacing) + "%");
    }

    if (const std::uint16_t borders = view.get(record::borderFlags);
        (borders & borderflag::sides) != 0) {
        const std::uint16_t sides = borders & borderflag::sides;
        appendDeclaration(list, prop::borderColor, "black");
        appendDeclaration(list, prop::borderStyle,
                          (borders & borderflag::doubleLine) != 0 ? "double" : "solid");
        const double pixels =
            std::round(static_cast<double>(view.get(record::borderWidth)) * pixelsPerInch / 1440.0);
        appendDeclaration(list, prop::borderWidth,
                          sideList(sides, formatInteger(static_cast<long long>(pixels)), "px"));
        appendDeclaration(
            list, prop::padding,
            sideList(sides, formatNumber(view.get(record::borderDistance) / 20.0), "pt"));
    }

    if (listKind != record::noList) {
        appendDeclaration(list, prop::listStyleType,
                          listStyleType(listKind, view.get(record::bulletChar)));
        appendDeclaration(list, prop::listStylePosition, firstIndent < 0 ? "outside" : "inside");
    }
}

}  // namespace telvo
