/*
 * Appends one block each for page-break-before and page-break-after, provided the keyword has a
 * code that is imported.
 */
#include "import/keyword_blocks.h"
#include "import/style_mapping.h"

namespace telvo::import {

void mapPageBreaks(StyleMapping& style) {
    namespace vocab = hostformat::vocab;
    appendKeywordCodeBlock<vocab::pageBreakBefore>(style, css::prop::pageBreakBefore);
    appendKeywordCodeBlock<vocab::pageBreakAfter>(style, css::prop::pageBreakAfter);
}

}  // namespace telvo::import
