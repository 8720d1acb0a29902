// The border and padding declarations of a style, gathered side by side for the paragraph
// border fields and for the table payload.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "hostformat/style_record.h"
#include "import/style_mapping.h"
#include "values/parse_color.h"

namespace telvo::import {

// The index of a side in every per-side array and in the table payload.
enum Side : std::size_t { leftSide = 0, topSide = 1, rightSide = 2, bottomSide = 3 };
using hostformat::extblock::table::sideCount;
static_assert(bottomSide + 1 == sideCount);

enum LineKind : std::int32_t { noLine = 2, singleLine = 6, doubleLine = 7 };

inline constexpr std::int32_t notGiven = -1;

struct BorderSummary {
    // Twips; notGiven, or 0 for a side without a line after the summary.
    std::array<std::int32_t, sideCount> widths{notGiven, notGiven, notGiven, notGiven};
    std::array<LineKind, sideCount> kinds{noLine, noLine, noLine, noLine};
    // As parseColor read them, noColor included.
    std::array<values::ColorRef, sideCount> colours{};
    // 0x100 << side: a colour was declared.
    std::uint32_t colourMask = 0;
    // 1 << side: a width or line style was declared.
    std::uint32_t declaredMask = 0;
    // The thinnest visible side; 0 when no side is visible.
    std::uint32_t commonWidth = 0;
    // Host border flags: the visible sides and the line, single or double.
    std::uint32_t flags = 0;
    // Some side has a width, 0 or more.
    bool present = false;
};

inline constexpr css::PropertyMask borderLonghandMask{
    css::prop::borderLeftColor,   css::prop::borderTopColor,    css::prop::borderRightColor,
    css::prop::borderBottomColor, css::prop::borderLeftStyle,   css::prop::borderTopStyle,
    css::prop::borderRightStyle,  css::prop::borderBottomStyle, css::prop::borderLeftWidth,
    css::prop::borderTopWidth,    css::prop::borderRightWidth,  css::prop::borderBottomWidth};

// The border longhands in sheet order; a later declaration of a side replaces an earlier one.
// Without any of them the summary is the empty one: nothing present, no flags.
BorderSummary aggregateBorders(const StyleMapping& style);

struct Paddings {
    // Twips, or notGiven for a side not given in an absolute unit.
    std::array<std::int32_t, sideCount> sides{notGiven, notGiven, notGiven, notGiven};
    bool given = false;
};

Paddings readPadding(const StyleMapping& style);

}  // namespace telvo::import
