// The margins and the box blocks of a style: size, position, offsets and float. Paragraph
// styles and table-like styles both get them, at different places in the record.
#pragma once

#include "import/keyword_blocks.h"
#include "import/style_mapping.h"

namespace telvo::import {

inline constexpr css::PropertyMask marginMask{css::prop::marginLeft, css::prop::marginTop,
                                              css::prop::marginRight, css::prop::marginBottom};
inline constexpr css::PropertyMask boxMask{css::prop::width, css::prop::height, css::prop::position,
                                           css::prop::top,   css::prop::right,  css::prop::bottom,
                                           css::prop::left};

void mapMarginsStep(StyleMapping& style);
void appendBoxBlocksStep(StyleMapping& style);

// The last margin declaration of each side decides it; a side given in twips gets a value block
// (left, top, right, bottom in this order) and its indent or spacing field.
inline void mapMargins(StyleMapping& style) {
    if (style.mayGive(marginMask)) {
        mapMarginsStep(style);
    }
}
// width, height, position and the offsets top, right, bottom, left, in this order; each block
// is of one property, and none is appended without it, observed or not.
inline void appendBoxBlocks(StyleMapping& style) {
    if (style.properties().hasAny(boxMask)) {
        appendBoxBlocksStep(style);
    }
}
inline void appendFloatBlock(StyleMapping& style) {
    appendKeywordCodeBlock<hostformat::vocab::floating>(style, css::prop::float_);
}

}  // namespace telvo::import
