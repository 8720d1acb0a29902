/*
 * Translates a property's keyword through the caller's table and appends the code found there as a
 * block.
 */
#include "import/keyword_blocks.h"

#include <algorithm>

namespace telvo::import {

void appendKeywordCodeBlock(StyleMapping& style, css::PropertyId property,
                            hostformat::extblock::Id block, std::span<const KeywordCode> codes) {
    const MappingStep step(style);
    const css::ValueId keyword = style.keyword(property);
    // 0 means no keyword, so it is never looked up in `codes`.
    if (keyword == 0) {
        return;
    }
    const auto found = std::ranges::find(codes, keyword, &KeywordCode::keyword);
    if (found != codes.end()) {
        style.appendKeywordBlock(block, found->code);
    }
}

}  // namespace telvo::import
