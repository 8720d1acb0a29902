// Keyword blocks whose code is chosen by the keyword a property's value is.
#pragma once

#include "css/vocabulary_index.h"
#include "import/style_mapping.h"

namespace telvo::import {

// Appends the block of vocabulary V with the code of the property's keyword; nothing when V
// gives the keyword no code.
template <const hostformat::vocab::Vocabulary& V>
void appendKeywordCodeBlock(StyleMapping& style, css::PropertyId property) {
    static_assert(V.target == hostformat::vocab::Target::keywordBlock);
    if (!style.mayGive(property)) {
        return;
    }
    const MappingStep step(style);
    const hostformat::vocab::Word* word = css::wordOf<V>(style.keyword(property));
    if (word != nullptr && word->imported()) {
        style.appendKeywordBlock(static_cast<hostformat::extblock::Id>(V.block), word->code);
    }
}

}  // namespace telvo::import
