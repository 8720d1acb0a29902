// Keyword blocks whose code is chosen by the keyword a property's value is.
#pragma once

#include <cstdint>
#include <span>

#include "import/style_mapping.h"

namespace telvo::import {

struct KeywordCode {
    css::ValueId keyword;
    std::uint32_t code;
};

// Appends a block with the code of the property's keyword; nothing when `codes` lacks it.
void appendKeywordCodeBlock(StyleMapping& style, css::PropertyId property,
                            hostformat::extblock::Id block, std::span<const KeywordCode> codes);

}  // namespace telvo::import
