// The margins and the box blocks of a style: size, position, offsets and float. Paragraph
// styles and table-like styles both get them, at different places in the record.
#pragma once

#include "import/style_mapping.h"

namespace telvo::import {

// The last margin declaration of each side decides it; a side given in twips gets a value block
// (left, top, right, bottom in this order) and its indent or spacing field.
void mapMargins(StyleMapping& style);
// width, height, position and the offsets top, right, bottom, left, in this order.
void appendBoxBlocks(StyleMapping& style);
void appendFloatBlock(StyleMapping& style);

}  // namespace telvo::import
