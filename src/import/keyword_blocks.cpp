#include "import/keyword_blocks.h"

#include <algorithm>

namespace telvo::import {

void appendKeywordCodeBlock(StyleMapping& style, css::PropertyId property,
                            hostformat::extblock::Id block, std::span<const KeywordCode> codes) {
    const MappingStep step(style);
    const auto found = std::ranges::find(codes, style.keyword(property), &KeywordCode::keyword);
    if (found != codes.end()) {
        style.appendKeywordBlock(block, found->code);
    }
}

}  // namespace telvo::import
