/*
 * Decides whether a property accepts a value text, by a table with one row a property id that
 * holds a set of text classes and a list of keywords. isValidValue picks the row by index and
 * tries the unconditional classes first, then the keywords, then the tests of value_classes.h.
 * Compile-time checks tie the table to the numbering of the ids and to the box-side shorthands,
 * whose four sides share one validation. acceptsNoValue is computed from the same rows, so the two
 * cannot disagree.
 */
#include "expand/value_validation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "css/value_keywords.h"
#include "css/vocabulary_index.h"
#include "expand/shorthands.h"
#include "expand/value_classes.h"

namespace telvo::expand {
namespace {

namespace kw = css::kw;
namespace prop = css::prop;
namespace vocab = hostformat::vocab;
using css::acceptedIds;
using css::ValueId;

// The classes of value text a property accepts besides its keywords.
using ValueClasses = std::uint8_t;
// No bit set: such a row accepts its keywords alone, and with an empty keyword list, as for
// background-image, it refuses every value.
constexpr ValueClasses keywordsOnly = 0;
// Each class is a bit of its own so that a row can combine them: font-size has lengths |
// digitStrings, 1 | 2 = 3.
constexpr ValueClasses lengths = 1 << 0;
constexpr ValueClasses digitStrings = 1 << 1;
constexpr ValueClasses colors = 1 << 2;
// Accepted without a look at the value, so the empty text passes too.
constexpr ValueClasses anyText = 1 << 3;
constexpr ValueClasses nonEmptyText = 1 << 4;

// These lists are named arrays because the table's spans only point at them. The four border-width
// rows must also refer to this same array, since sidesAcceptAlike compares addresses.
constexpr ValueId borderWidths[] = {kw::thin, kw::medium, kw::thick};
constexpr ValueId autoOnly[] = {kw::auto_};
constexpr ValueId normalOnly[] = {kw::normal};
constexpr ValueId invertOnly[] = {kw::invert};

// What one property accepts: a value passes if a class or a keyword matches it. `id` repeats the
// row's position, so that rowsInIdOrder can check the position at compile time.
struct Acceptance {
    css::PropertyId id;
    ValueClasses classes;
    std::span<const ValueId> keywords;
};

// Indexed by PropertyId; 0 and the shorthands accept nothing. The keywords of a property with a
// vocabulary are the words the vocabulary accepts.
constexpr std::array<Acceptance, css::propertyCount + 1> acceptanceTable{{
    {0, keywordsOnly, {}},
    {prop::backgroundAttachment, keywordsOnly, acceptedIds<vocab::backgroundAttachment>},
    {prop::backgroundColor, colors, {}},
    {prop::backgroundImage, keywordsOnly, {}},
    {prop::backgroundPosition, keywordsOnly, {}},
    {prop::backgroundRepeat, keywordsOnly, {}},
    {prop::borderCollapse, keywordsOnly, acceptedIds<vocab::borderCollapse>},
    {prop::borderSpacing, lengths, {}},
    {prop::borderTopColor, colors, {}},
    {prop::borderRightColor, colors, {}},
    {prop::borderBottomColor, colors, {}},
    {prop::borderLeftColor, colors, {}},
    {prop::borderTopStyle, keywordsOnly, acceptedIds<vocab::borderStyle>},
    {prop::borderRightStyle, keywordsOnly, acceptedIds<vocab::borderStyle>},
    {prop::borderBottomStyle, keywordsOnly, acceptedIds<vocab::borderStyle>},
    {prop::borderLeftStyle, keywordsOnly, acceptedIds<vocab::borderStyle>},
    {prop::borderTopWidth, lengths, borderWidths},
    {prop::borderRightWidth, lengths, borderWidths},
    {prop::borderBottomWidth, lengths, borderWidths},
    {prop::borderLeftWidth, lengths, borderWidths},
    {prop::bottom, lengths, autoOnly},
    {prop::captionSide, keywordsOnly, acceptedIds<vocab::captionSide>},
    {prop::clear, keywordsOnly, acceptedIds<vocab::clear>},
    {prop::clip, keywordsOnly, {}},
    {prop::color, colors, {}},
    {prop::content, keywordsOnly, {}},
    {prop::counterIncrement, keywordsOnly, {}},
    {prop::counterReset, keywordsOnly, {}},
    {prop::cursor, keywordsOnly, {}},
    {prop::direction, keywordsOnly, acceptedIds<vocab::direction>},
    {prop::display, keywordsOnly, acceptedIds<vocab::display>},
    {prop::emptyCells, keywordsOnly, acceptedIds<vocab::emptyCells>},
    {prop::float_, keywordsOnly, acceptedIds<vocab::floating>},
    {prop::fontFamily, anyText, {}},
    {prop::fontSize, lengths | digitStrings, {}},
    {prop::fontSizeAdjust, keywordsOnly, {}},
    {prop::fontStretch, keywordsOnly, {}},
    {prop::fontStyle, keywordsOnly, acceptedIds<vocab::fontStyle>},
    {prop::fontVariant, keywordsOnly, acceptedIds<vocab::fontVariant>},
    {prop::fontWeight, keywordsOnly, acceptedIds<vocab::fontWeight>},
    {prop::height, lengths, autoOnly},
    {prop::left, lengths, autoOnly},
    {prop::letterSpacing, lengths, normalOnly},
    {prop::lineHeight, lengths, normalOnly},
    {prop::listStyleImage, keywordsOnly, {}},
    {prop::listStylePosition, keywordsOnly, acceptedIds<vocab::listStylePosition>},
    {prop::listStyleType, keywordsOnly, acceptedIds<vocab::listStyleType>},
    {prop::marginTop, lengths, {}},
    {prop::marginRight, lengths, {}},
    {prop::marginBottom, lengths, {}},
    {prop::marginLeft, lengths, {}},
    {prop::markerOffset, keywordsOnly, {}},
    {prop::maxHeight, lengths, {}},
    {prop::maxWidth, lengths, {}},
    {prop::minHeight, lengths, {}},
    {prop::minWidth, lengths, {}},
    {prop::orphans, digitStrings, {}},
    {prop::outlineColor, colors, invertOnly},
    {prop::outlineStyle, keywordsOnly, acceptedIds<vocab::borderStyle>},
    {prop::outlineWidth, lengths, borderWidths},
    {prop::overflow, keywordsOnly, acceptedIds<vocab::overflow>},
    {prop::paddingTop, lengths, {}},
    {prop::paddingRight, lengths, {}},
    {prop::paddingBottom, lengths, {}},
    {prop::paddingLeft, lengths, {}},
    {prop::page, keywordsOnly, {}},
    {prop::pageBreakAfter, keywordsOnly, acceptedIds<vocab::pageBreakAfter>},
    {prop::pageBreakBefore, keywordsOnly, acceptedIds<vocab::pageBreakBefore>},
    {prop::pageBreakInside, keywordsOnly, acceptedIds<vocab::pageBreakInside>},
    {prop::position, keywordsOnly, acceptedIds<vocab::position>},
    {prop::quotes, nonEmptyText, {}},
    {prop::right, lengths, autoOnly},
    {prop::size, keywordsOnly, {}},
    {prop::tableLayout, keywordsOnly, acceptedIds<vocab::tableLayout>},
    {prop::textAlign, keywordsOnly, acceptedIds<vocab::textAlign>},
    {prop::textDecoration, anyText, {}},
    {prop::textDecorationColor, colors, {}},
    {prop::textIndent, lengths, {}},
    {prop::textShadow, keywordsOnly, {}},
    {prop::textTransform, keywordsOnly, acceptedIds<vocab::textTransform>},
    {prop::top, lengths, autoOnly},
    {prop::unicodeBidi, keywordsOnly, acceptedIds<vocab::unicodeBidi>},
    {prop::verticalAlign, keywordsOnly, acceptedIds<vocab::verticalAlign>},
    {prop::visibility, keywordsOnly, acceptedIds<vocab::visibility>},
    {prop::whiteSpace, keywordsOnly, acceptedIds<vocab::whiteSpace>},
    {prop::widows, digitStrings, {}},
    {prop::width, lengths, {}},
    {prop::wordSpacing, lengths, normalOnly},
    {prop::zIndex, digitStrings, autoOnly},
    {prop::background, keywordsOnly, {}},
    {prop::border, keywordsOnly, {}},
    {prop::borderColor, keywordsOnly, {}},
    {prop::borderStyle, keywordsOnly, {}},
    {prop::borderTop, keywordsOnly, {}},
    {prop::borderRight, keywordsOnly, {}},
    {prop::borderBottom, keywordsOnly, {}},
    {prop::borderLeft, keywordsOnly, {}},
    {prop::borderWidth, keywordsOnly, {}},
    {prop::font, keywordsOnly, {}},
    {prop::listStyle, keywordsOnly, {}},
    {prop::margin, keywordsOnly, {}},
    {prop::outline, keywordsOnly, {}},
    {prop::padding, keywordsOnly, {}},
}};

// Lookups go by index alone, so a row out of place would apply one property's rules to another. A
// forgotten row is caught as well: the rows after it move up and the last one is zero-filled, with
// an id of 0 that does not match its index.
constexpr bool rowsInIdOrder() {
    for (std::size_t i = 0; i < acceptanceTable.size(); ++i) {
        if (acceptanceTable[i].id != i) {
            return false;
        }
    }
    return true;
}

// Checks from firstShorthand to the end of the table, which relies on the shorthands having the
// highest ids. A new longhand therefore belongs before them.
constexpr bool shorthandsAcceptNothing() {
    return std::all_of(
        acceptanceTable.begin() + css::firstShorthand, acceptanceTable.end(),
        [](const Acceptance& row) { return row.classes == keywordsOnly && row.keywords.empty(); });
}

// addLonghands validates one value for all sides of a box-side shorthand.
constexpr bool sidesAcceptAlike(const BoxSides& sides) {
    const Acceptance& top = acceptanceTable[sides.top];
    for (const css::PropertyId id : {sides.right, sides.bottom, sides.left}) {
        const Acceptance& row = acceptanceTable[id];
        // The keyword lists are compared by address and size, not word by word. Equal words in two
        // separate arrays would count as different, so the four sides have to name the same list.
        if (row.classes != top.classes || row.keywords.data() != top.keywords.data() ||
            row.keywords.size() != top.keywords.size()) {
            return false;
        }
    }
    return true;
}

static_assert(rowsInIdOrder(), "one row a property id, in order");
static_assert(shorthandsAcceptNothing(), "shorthands store only their longhands");
// distributeInArena asks isValidValue about sides.top only and stores the value for the other
// sides on that answer. A new BoxSides constant used there needs its own check here.
static_assert(sidesAcceptAlike(marginSides) && sidesAcceptAlike(paddingSides) &&
                  sidesAcceptAlike(borderWidthSides) && sidesAcceptAlike(borderStyleSides) &&
                  sidesAcceptAlike(borderColorSides),
              "the four sides of a box-side shorthand accept the same values");

}  // namespace

// True for the ids whose values isValidValue refuses whatever the text: 0, the shorthands, and
// longhands with neither class nor keyword, such as cursor. Giving such a row a class or a keyword
// changes its entry here without further work.
constexpr std::array<bool, css::propertyCount + 1> acceptsNoValue = [] {
    std::array<bool, css::propertyCount + 1> none{};
    for (std::size_t id = 0; id < none.size(); ++id) {
        none[id] =
            acceptanceTable[id].classes == keywordsOnly && acceptanceTable[id].keywords.empty();
    }
    return none;
}();

// Keywords and classes are matched in any case; a property that takes any text or any text
// but the empty one is decided before that.
bool isValidValue(css::PropertyId id, std::string_view value) {
    // An id beyond the table is refused instead of read out of bounds. Id 0 gets past this check
    // and is refused by its empty row.
    if (id >= acceptanceTable.size()) {
        return false;
    }
    const Acceptance& row = acceptanceTable[id];
    // An empty value for quotes is not decided here; it goes on to the switch, where the default
    // case finds no matching class and refuses it.
    if ((row.classes & anyText) != 0 || ((row.classes & nonEmptyText) != 0 && !value.empty())) {
        return true;
    }
    // A miss here is not final. For border-top-width, "Thin" is accepted at this point, while
    // "2px" is no keyword of the row and goes on to the length test.
    if (!row.keywords.empty()) {
        // An id of 0 means that the text is no known keyword. A known one still has to be in this
        // row's list: "auto" passes for height but not for letter-spacing, which lists only
        // normal.
        if (const ValueId keyword = css::valueIdOfAnyCase(value);
            keyword != 0 && std::ranges::find(row.keywords, keyword) != row.keywords.end()) {
            return true;
        }
    }
    // A row of one class, most of them, ends in that class's test.
    switch (row.classes) {
        // The keywords have been tried above, so nothing is left that could accept the value.
        case keywordsOnly:
            return false;
        case lengths:
            return isLengthInAnyCase(value);
        case colors:
            // The any-case test accepts "RGB(0,0,0)", which isColor would refuse.
            return isColorInAnyCase(value);
        case digitStrings:
            return isDigits(value);
        default:
            // Reached by rows that combine classes, and by quotes with an empty value. For
            // font-size, "12" fails the length test for want of a unit and then passes as digits,
            // while "12pt" passes at once as a length.
            return ((row.classes & lengths) != 0 && isLengthInAnyCase(value)) ||
                   ((row.classes & digitStrings) != 0 && isDigits(value)) ||
                   ((row.classes & colors) != 0 && isColorInAnyCase(value));
    }
}

}  // namespace telvo::expand
