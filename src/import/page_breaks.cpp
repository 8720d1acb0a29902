#include <array>

#include "import/keyword_blocks.h"
#include "import/style_mapping.h"

namespace telvo::import {
namespace {

namespace kw = css::kw;

constexpr std::array<KeywordCode, 5> pageBreakCodes{{
    {kw::left, 34},
    {kw::right, 33},
    {kw::auto_, 37},
    {kw::always, 35},
    {kw::avoid, 36},
}};

}  // namespace

void mapPageBreaks(StyleMapping& style) {
    namespace extblock = hostformat::extblock;
    appendKeywordCodeBlock(style, css::prop::pageBreakBefore, extblock::pageBreakBefore,
                           pageBreakCodes);
    appendKeywordCodeBlock(style, css::prop::pageBreakAfter, extblock::pageBreakAfter,
                           pageBreakCodes);
}

}  // namespace telvo::import
