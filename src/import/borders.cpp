/*
 * Reduces a style's border and padding declarations to one set of values per side. Border
 * declarations are applied in the order the style hands them over, each overwriting what its side
 * had for that aspect. A summary pass follows, and has to come last, because whether a side shows
 * a line depends on its final width and kind together. Padding comes from the merged property set
 * where that is enough, and from a walk over the declarations otherwise.
 */
#include "import/borders.h"

#include <algorithm>

#include "css/vocabulary_index.h"
#include "expand/value_classes.h"
#include "import/block_length.h"
#include "values/lengths.h"

namespace telvo::import {
namespace {

namespace prop = css::prop;
namespace kw = css::kw;
namespace borderflag = hostformat::record::borderflag;

enum class Aspect { colour, style, width };

struct BorderLonghand {
    css::PropertyId property;
    Side side;
    Aspect aspect;
};

// A row's index is the position the declaration walk reports, which is how aggregateBorders gets
// from a declaration to its side and aspect.
constexpr std::array<BorderLonghand, 12> borderLonghands{{
    {prop::borderLeftColor, leftSide, Aspect::colour},
    {prop::borderTopColor, topSide, Aspect::colour},
    {prop::borderRightColor, rightSide, Aspect::colour},
    {prop::borderBottomColor, bottomSide, Aspect::colour},
    {prop::borderLeftStyle, leftSide, Aspect::style},
    {prop::borderTopStyle, topSide, Aspect::style},
    {prop::borderRightStyle, rightSide, Aspect::style},
    {prop::borderBottomStyle, bottomSide, Aspect::style},
    {prop::borderLeftWidth, leftSide, Aspect::width},
    {prop::borderTopWidth, topSide, Aspect::width},
    {prop::borderRightWidth, rightSide, Aspect::width},
    {prop::borderBottomWidth, bottomSide, Aspect::width},
}};

constexpr auto borderProperties = propertyPositions(borderLonghands, &BorderLonghand::property);
// aggregateBorders returns early on borderLonghandMask, so a longhand in the table but not in that
// mask could go unread; this keeps the two equal.
static_assert(borderProperties.mask == borderLonghandMask);

// Indexed by Side.
constexpr std::array<std::uint32_t, sideCount> sideFlags{borderflag::left, borderflag::top,
                                                         borderflag::right, borderflag::bottom};

// Indexed by Side.
constexpr std::array<css::PropertyId, sideCount> paddingIds{
    prop::paddingLeft, prop::paddingTop, prop::paddingRight, prop::paddingBottom};
// The ids stand in Side order, so the position reported for a declaration is also its index in the
// padding sides.
constexpr auto paddingLonghands = propertyPositions(paddingIds);

// What a width declaration starts from and keeps when its text reads as no length.
constexpr std::int32_t startWidth = 1;

// thin, medium and thick stand for the pixels the border shorthands give them; em and
// percentages for no line.
std::int32_t widthTwips(const StyleMapping& style, std::string_view value) {
    // 0 means the text is no width keyword, and it is then read as a length.
    if (const int pixels = expand::borderWidthPixels(value); pixels != 0) {
        return values::toTwips(pixels, values::LengthUnit::Px);
    }
    const values::LengthValue length = style.length(value);
    if (isAbsoluteUnit(length.unit)) {
        return values::toTwips(length.number, length.unit);
    }
    if (length.unit == values::LengthUnit::Em || length.unit == values::LengthUnit::Percent) {
        return 0;
    }
    // Units that are neither absolute nor em or percent end here too, so such a width counts as 1
    // twip and not as missing.
    return startWidth;
}

// A keyword without a row and a row without a code, such as hidden, draw no line. Of the coded
// ones only double keeps a kind of its own; dotted and groove both become single.
LineKind lineKind(css::ValueId keyword) {
    const hostformat::vocab::Word* word = css::wordOf<hostformat::vocab::borderStyle>(keyword);
    if (word == nullptr || !word->imported()) {
        return noLine;
    }
    return word->code == borderflag::doubleLine ? doubleLine : singleLine;
}

// Applies one declaration over what earlier ones left for the side. An empty value still takes
// effect: by aspect, it gives width 1, no line or colour 0.
void applyDeclaration(const StyleMapping& style, BorderSummary& borders,
                      const BorderLonghand& longhand, std::string_view value) {
    const std::size_t side = longhand.side;
    std::int32_t width = startWidth;
    LineKind kind = noLine;
    values::ColorRef colour = 0;
    bool setsWidth = longhand.aspect == Aspect::width;
    if (!value.empty()) {
        switch (longhand.aspect) {
            case Aspect::width:
                width = widthTwips(style, value);
                break;
            case Aspect::colour:
                colour = style.colour(value);
                break;
            case Aspect::style:
                // The keyword none clears the width as well as the kind. A later width declaration
                // alone does not bring the line back, since the kind is still noLine and summarise
                // drops the width to 0 again.
                if (const css::ValueId keyword = style.keywordOf(value); keyword == kw::none) {
                    width = 0;
                    setsWidth = true;
                } else {
                    kind = lineKind(keyword);
                }
                break;
        }
    }
    if (setsWidth) {
        borders.widths[side] = width;
    }
    if (longhand.aspect == Aspect::style) {
        borders.kinds[side] = kind;
    }
    if (longhand.aspect == Aspect::colour) {
        borders.colours[side] = colour;
        // Colours are tracked from bit 8 up, so side 2 sets 0x400. They stay out of declaredMask,
        // which makes summarise set a line bit.
        borders.colourMask |= 0x100u << side;
    } else {
        borders.declaredMask |= 1u << side;
    }
}

// Derives the shared values from the final state of the sides. A double side of 30 twips and a
// single one of 15 give a common width of 15 and a single line; sides that are all double stay
// double.
void summarise(BorderSummary& borders) {
    std::int32_t commonKind = 0;
    bool anyVisible = false;
    for (std::size_t side = 0; side < sideCount; ++side) {
        std::int32_t& width = borders.widths[side];
        if (width > 0 && borders.kinds[side] != noLine) {
            const auto visibleWidth = static_cast<std::uint32_t>(width);
            if (!anyVisible) {
                borders.commonWidth = visibleWidth;
                commonKind = borders.kinds[side];
                anyVisible = true;
            } else {
                borders.commonWidth = std::min(borders.commonWidth, visibleWidth);
                if (borders.kinds[side] != commonKind) {
                    commonKind = singleLine;
                }
            }
            borders.flags |= sideFlags[side];
            borders.present = true;
        } else if (width >= 0) {
            // A width without a line kind is dropped to 0, yet the side still makes the border
            // present. A negative width reaches neither branch and is left as it is.
            width = 0;
            borders.present = true;
        }
    }
    // A width or style declaration brings a line bit even when no side counted as present; a
    // colour alone does not.
    if (borders.present || borders.declaredMask != 0) {
        borders.flags |= commonKind == doubleLine ? borderflag::doubleLine : borderflag::singleLine;
    }
}

// The last declaration of a side with a value decides it: unobserved, that is the merged set's
// value unless the last declaration has none.
bool readMergedPadding(const StyleMapping& style, Paddings& paddings) {
    const css::PropertySet& properties = style.properties();
    if (!properties.hasAny(paddingLonghands.mask)) {
        return true;
    }
    std::array<std::string_view, sideCount> texts{};
    for (std::size_t side = 0; side < sideCount; ++side) {
        const css::PropertyId id = paddingIds[side];
        if (properties.has(id)) {
            texts[side] = properties.value(id);
            // The empty value may stand over an earlier declaration that has text, which only the
            // walk can find. Returning before the second loop leaves the paddings untouched for
            // that walk.
            if (texts[side].empty()) {
                return false;
            }
        }
    }
    for (std::size_t side = 0; side < sideCount; ++side) {
        if (!texts[side].empty()) {
            const values::LengthValue length = style.length(texts[side]);
            paddings.sides[side] = isAbsoluteUnit(length.unit)
                                       ? values::toTwips(length.number, length.unit)
                                       : notGiven;
        }
    }
    return true;
}

}  // namespace

BorderSummary aggregateBorders(const StyleMapping& style) {
    BorderSummary borders;
    if (!style.mayGive(borderLonghandMask)) {
        return borders;
    }
    style.forEachDeclarationOf(
        borderProperties, [&](const css::Declaration& declaration, std::size_t position) {
            style.used(declaration);
            applyDeclaration(style, borders, borderLonghands[position], declaration.value());
        });
    summarise(borders);
    return borders;
}

// The merged set serves unobserved styles only: an observed style has to be told of each
// declaration through used(), which the walk does and the shortcut does not.
Paddings readPadding(const StyleMapping& style) {
    Paddings paddings;
    if (!style.observed() && readMergedPadding(style, paddings)) {
        paddings.given = std::ranges::any_of(
            paddings.sides, [](std::int32_t padding) { return padding != notGiven; });
        return paddings;
    }
    style.forEachDeclarationOf(paddingLonghands, [&](const css::Declaration& declaration,
                                                     std::size_t side) {
        // Skipped before used() is called, so an empty declaration is not reported and an earlier
        // padding stands: 5pt followed by an empty value remains 100 twips.
        if (declaration.value().empty()) {
            return;
        }
        style.used(declaration);
        const values::LengthValue length = style.length(declaration.value());
        // An em or percentage value replaces an earlier absolute one with notGiven, so the side
        // ends without padding.
        paddings.sides[side] =
            isAbsoluteUnit(length.unit) ? values::toTwips(length.number, length.unit) : notGiven;
    });
    paddings.given = std::ranges::any_of(paddings.sides,
                                         [](std::int32_t padding) { return padding != notGiven; });
    return paddings;
}

}  // namespace telvo::import
