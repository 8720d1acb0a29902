/*
 * Passes page-break-before and then page-break-after to the keyword-block helper, both with one
 * shared code table.
 */
#include <array>

#include "import/keyword_blocks.h"
#include "import/style_mapping.h"

namespace telvo::import {
namespace {

namespace kw = css::kw;
namespace code = hostformat::extblock::code;

constexpr std::array<KeywordCode, 5> pageBreakCodes{{
    {kw::left, code::left},
    {kw::right, code::right},
    {kw::auto_, code::auto_},
    {kw::always, code::always},
    {kw::avoid, code::avoid},
}};

}  // namespace

// mapKeepFlags reads these two properties as well, but acts only on always before and avoid after.
void mapPageBreaks(StyleMapping& style) {
    namespace extblock = hostformat::extblock;
    appendKeywordCodeBlock(style, css::prop::pageBreakBefore, extblock::pageBreakBefore,
                           pageBreakCodes);
    appendKeywordCodeBlock(style, css::prop::pageBreakAfter, extblock::pageBreakAfter,
                           pageBreakCodes);
}

}  // namespace telvo::import
