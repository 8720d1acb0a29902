// Keyword blocks whose code is chosen by the keyword a property's value is.
#pragma once

#include "css/vocabulary_index.h"
#include "import/style_mapping.h"

namespace telvo::import {

namespace detail {

template <const hostformat::vocab::Vocabulary& V>
void appendKeywordCodeBlockStep(StyleMapping& style, css::PropertyId property) {
    static_assert(V.target == hostformat::vocab::Target::keywordBlock);
    const MappingStep step(style);
    const hostformat::vocab::Word* word = css::wordOf<V>(style.keyword(property));
    if (word != nullptr && word->imported()) {
        style.appendKeywordBlock(static_cast<hostformat::extblock::Id>(V.block), word->code);
    }
}

}  // namespace detail

// Appends the block of vocabulary V with the code of the property's keyword; nothing when V
// gives the keyword no code. The test of the set is inline, so that a style without the
// property pays no call.
template <const hostformat::vocab::Vocabulary& V>
inline void appendKeywordCodeBlock(StyleMapping& style, css::PropertyId property) {
    if (style.mayGive(property)) {
        detail::appendKeywordCodeBlockStep<V>(style, property);
    }
}

}  // namespace telvo::import
