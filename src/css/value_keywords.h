// The value keyword table: the 173 CSS keywords the shorthand expanders and the import mapping
// classify words by, each with its ValueId. Other parts test the ranges 2..11 (border styles),
// 12..20 (font sizes) and 25..37 (font weights) directly.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace telvo::css {

// 1..173; 0 for a word that is no keyword.
using ValueId = int;

struct ValueKeyword {
    std::string_view name;  // lower case ASCII
    ValueId id;
};

inline constexpr std::size_t valueKeywordCount = 173;
// The lengths of the shortest and longest keywords; words outside them are not looked up.
inline constexpr std::size_t minValueKeywordLength = 3;
inline constexpr std::size_t maxValueKeywordLength = 20;

// In id order; ids run on consecutively through the groups below.
inline constexpr std::array<ValueKeyword, valueKeywordCount> valueKeywordTable{{
    {"inherit", 1},
    {"none", 2},
    {"hidden", 3},
    {"dotted", 4},
    {"dashed", 5},
    {"solid", 6},
    {"double", 7},
    {"groove", 8},
    {"ridge", 9},
    {"inset", 10},
    {"outset", 11},
    {"xx-small", 12},
    {"x-small", 13},
    {"small", 14},
    {"medium", 15},
    {"large", 16},
    {"x-large", 17},
    {"xx-large", 18},
    {"smaller", 19},
    {"larger", 20},
    {"italic", 21},
    {"oblique", 22},
    {"small-caps", 23},
    {"normal", 24},
    {"bold", 25},
    {"bolder", 26},
    {"lighter", 27},
    {"light", 28},
    {"100", 29},
    {"200", 30},
    {"300", 31},
    {"400", 32},
    {"500", 33},
    {"600", 34},
    {"700", 35},
    {"800", 36},
    {"900", 37},
    {"transparent", 38},
    {"repeat", 39},
    {"repeat-x", 40},
    {"repeat-y", 41},
    {"no-repeat", 42},
    {"baseline", 43},
    {"sub", 44},
    {"super", 45},
    {"top", 46},
    {"text-top", 47},
    {"middle", 48},
    {"bottom", 49},
    {"text-bottom", 50},
    {"left", 51},
    {"right", 52},
    {"center", 53},
    {"justify", 54},
    {"-konq-center", 55},
    {"outside", 56},
    {"inside", 57},
    {"disc", 58},
    {"circle", 59},
    {"square", 60},
    {"decimal", 61},
    {"decimal-leading-zero", 62},
    {"lower-roman", 63},
    {"upper-roman", 64},
    {"lower-greek", 65},
    {"lower-alpha", 66},
    {"lower-latin", 67},
    {"upper-alpha", 68},
    {"upper-latin", 69},
    {"hebrew", 70},
    {"armenian", 71},
    {"georgian", 72},
    {"cjk-ideographic", 73},
    {"hiragana", 74},
    {"katakana", 75},
    {"hiragana-iroha", 76},
    {"katakana-iroha", 77},
    {"inline", 78},
    {"block", 79},
    {"list-item", 80},
    {"run-in", 81},
    {"compact", 82},
    {"marker", 83},
    {"table", 84},
    {"inline-table", 85},
    {"table-row-group", 86},
    {"table-header-group", 87},
    {"table-footer-group", 88},
    {"table-row", 89},
    {"table-column-group", 90},
    {"table-column", 91},
    {"table-cell", 92},
    {"table-caption", 93},
    {"auto", 94},
    {"crosshair", 95},
    {"default", 96},
    {"pointer", 97},
    {"move", 98},
    {"e-resize", 99},
    {"ne-resize", 100},
    {"nw-resize", 101},
    {"n-resize", 102},
    {"se-resize", 103},
    {"sw-resize", 104},
    {"s-resize", 105},
    {"w-resize", 106},
    {"text", 107},
    {"wait", 108},
    {"help", 109},
    {"ltr", 110},
    {"rtl", 111},
    {"capitalize", 112},
    {"uppercase", 113},
    {"lowercase", 114},
    {"visible", 115},
    {"collapse", 116},
    {"above", 117},
    {"absolute", 118},
    {"always", 119},
    {"avoid", 120},
    {"below", 121},
    {"bidi-override", 122},
    {"blink", 123},
    {"both", 124},
    {"caption", 125},
    {"close-quote", 126},
    {"condensed", 127},
    {"crop", 128},
    {"cross", 129},
    {"embed", 130},
    {"expanded", 131},
    {"extra-condensed", 132},
    {"extra-expanded", 133},
    {"fixed", 134},
    {"hand", 135},
    {"hide", 136},
    {"higher", 137},
    {"icon", 138},
    {"invert", 139},
    {"landscape", 140},
    {"level", 141},
    {"line-through", 142},
    {"loud", 143},
    {"lower", 144},
    {"menu", 145},
    {"message-box", 146},
    {"mix", 147},
    {"narrower", 148},
    {"no-close-quote", 149},
    {"no-open-quote", 150},
    {"nowrap", 151},
    {"open-quote", 152},
    {"overline", 153},
    {"portrait", 154},
    {"pre", 155},
    {"relative", 156},
    {"scroll", 157},
    {"semi-condensed", 158},
    {"semi-expanded", 159},
    {"separate", 160},
    {"show", 161},
    {"small-caption", 162},
    {"static", 163},
    {"static-position", 164},
    {"status-bar", 165},
    {"thick", 166},
    {"thin", 167},
    {"ultra-condensed", 168},
    {"ultra-expanded", 169},
    {"underline", 170},
    {"wider", 171},
    {"-konq-normal", 172},
    {"-konq-around-floats", 173},
}};

namespace detail {

// Compile-time search of the table, used only to name the ids below; a keyword the table
// lacks does not compile.
consteval ValueId valueIdIn(const std::array<ValueKeyword, valueKeywordCount>& table,
                            std::string_view name) {
    for (const ValueKeyword& row : table) {
        if (row.name == name) {
            return row.id;
        }
    }
    throw "not a keyword of the table";
}

}  // namespace detail

// The ids by keyword: lowerCamel of the keyword; a trailing `_` for the C++ reserved words
// (`inline_`, `auto_`, ...), `weight100`..`weight900` for the numeric weights, and the
// `-konq-` vendor keywords as `konqCenter`, `konqNormal`, `konqAroundFloats`.
namespace kw {
using detail::valueIdIn;
inline constexpr ValueId inherit = valueIdIn(valueKeywordTable, "inherit");
inline constexpr ValueId none = valueIdIn(valueKeywordTable, "none");
inline constexpr ValueId hidden = valueIdIn(valueKeywordTable, "hidden");
inline constexpr ValueId dotted = valueIdIn(valueKeywordTable, "dotted");
inline constexpr ValueId dashed = valueIdIn(valueKeywordTable, "dashed");
inline constexpr ValueId solid = valueIdIn(valueKeywordTable, "solid");
inline constexpr ValueId double_ = valueIdIn(valueKeywordTable, "double");
inline constexpr ValueId groove = valueIdIn(valueKeywordTable, "groove");
inline constexpr ValueId ridge = valueIdIn(valueKeywordTable, "ridge");
inline constexpr ValueId inset = valueIdIn(valueKeywordTable, "inset");
inline constexpr ValueId outset = valueIdIn(valueKeywordTable, "outset");
inline constexpr ValueId xxSmall = valueIdIn(valueKeywordTable, "xx-small");
inline constexpr ValueId xSmall = valueIdIn(valueKeywordTable, "x-small");
inline constexpr ValueId small = valueIdIn(valueKeywordTable, "small");
inline constexpr ValueId medium = valueIdIn(valueKeywordTable, "medium");
inline constexpr ValueId large = valueIdIn(valueKeywordTable, "large");
inline constexpr ValueId xLarge = valueIdIn(valueKeywordTable, "x-large");
inline constexpr ValueId xxLarge = valueIdIn(valueKeywordTable, "xx-large");
inline constexpr ValueId smaller = valueIdIn(valueKeywordTable, "smaller");
inline constexpr ValueId larger = valueIdIn(valueKeywordTable, "larger");
inline constexpr ValueId italic = valueIdIn(valueKeywordTable, "italic");
inline constexpr ValueId oblique = valueIdIn(valueKeywordTable, "oblique");
inline constexpr ValueId smallCaps = valueIdIn(valueKeywordTable, "small-caps");
inline constexpr ValueId normal = valueIdIn(valueKeywordTable, "normal");
inline constexpr ValueId bold = valueIdIn(valueKeywordTable, "bold");
inline constexpr ValueId bolder = valueIdIn(valueKeywordTable, "bolder");
inline constexpr ValueId lighter = valueIdIn(valueKeywordTable, "lighter");
inline constexpr ValueId light = valueIdIn(valueKeywordTable, "light");
inline constexpr ValueId weight100 = valueIdIn(valueKeywordTable, "100");
inline constexpr ValueId weight200 = valueIdIn(valueKeywordTable, "200");
inline constexpr ValueId weight300 = valueIdIn(valueKeywordTable, "300");
inline constexpr ValueId weight400 = valueIdIn(valueKeywordTable, "400");
inline constexpr ValueId weight500 = valueIdIn(valueKeywordTable, "500");
inline constexpr ValueId weight600 = valueIdIn(valueKeywordTable, "600");
inline constexpr ValueId weight700 = valueIdIn(valueKeywordTable, "700");
inline constexpr ValueId weight800 = valueIdIn(valueKeywordTable, "800");
inline constexpr ValueId weight900 = valueIdIn(valueKeywordTable, "900");
inline constexpr ValueId transparent = valueIdIn(valueKeywordTable, "transparent");
inline constexpr ValueId repeat = valueIdIn(valueKeywordTable, "repeat");
inline constexpr ValueId repeatX = valueIdIn(valueKeywordTable, "repeat-x");
inline constexpr ValueId repeatY = valueIdIn(valueKeywordTable, "repeat-y");
inline constexpr ValueId noRepeat = valueIdIn(valueKeywordTable, "no-repeat");
inline constexpr ValueId baseline = valueIdIn(valueKeywordTable, "baseline");
inline constexpr ValueId sub = valueIdIn(valueKeywordTable, "sub");
inline constexpr ValueId super = valueIdIn(valueKeywordTable, "super");
inline constexpr ValueId top = valueIdIn(valueKeywordTable, "top");
inline constexpr ValueId textTop = valueIdIn(valueKeywordTable, "text-top");
inline constexpr ValueId middle = valueIdIn(valueKeywordTable, "middle");
inline constexpr ValueId bottom = valueIdIn(valueKeywordTable, "bottom");
inline constexpr ValueId textBottom = valueIdIn(valueKeywordTable, "text-bottom");
inline constexpr ValueId left = valueIdIn(valueKeywordTable, "left");
inline constexpr ValueId right = valueIdIn(valueKeywordTable, "right");
inline constexpr ValueId center = valueIdIn(valueKeywordTable, "center");
inline constexpr ValueId justify = valueIdIn(valueKeywordTable, "justify");
inline constexpr ValueId konqCenter = valueIdIn(valueKeywordTable, "-konq-center");
inline constexpr ValueId outside = valueIdIn(valueKeywordTable, "outside");
inline constexpr ValueId inside = valueIdIn(valueKeywordTable, "inside");
inline constexpr ValueId disc = valueIdIn(valueKeywordTable, "disc");
inline constexpr ValueId circle = valueIdIn(valueKeywordTable, "circle");
inline constexpr ValueId square = valueIdIn(valueKeywordTable, "square");
inline constexpr ValueId decimal = valueIdIn(valueKeywordTable, "decimal");
inline constexpr ValueId decimalLeadingZero = valueIdIn(valueKeywordTable, "decimal-leading-zero");
inline constexpr ValueId lowerRoman = valueIdIn(valueKeywordTable, "lower-roman");
inline constexpr ValueId upperRoman = valueIdIn(valueKeywordTable, "upper-roman");
inline constexpr ValueId lowerGreek = valueIdIn(valueKeywordTable, "lower-greek");
inline constexpr ValueId lowerAlpha = valueIdIn(valueKeywordTable, "lower-alpha");
inline constexpr ValueId lowerLatin = valueIdIn(valueKeywordTable, "lower-latin");
inline constexpr ValueId upperAlpha = valueIdIn(valueKeywordTable, "upper-alpha");
inline constexpr ValueId upperLatin = valueIdIn(valueKeywordTable, "upper-latin");
inline constexpr ValueId hebrew = valueIdIn(valueKeywordTable, "hebrew");
inline constexpr ValueId armenian = valueIdIn(valueKeywordTable, "armenian");
inline constexpr ValueId georgian = valueIdIn(valueKeywordTable, "georgian");
inline constexpr ValueId cjkIdeographic = valueIdIn(valueKeywordTable, "cjk-ideographic");
inline constexpr ValueId hiragana = valueIdIn(valueKeywordTable, "hiragana");
inline constexpr ValueId katakana = valueIdIn(valueKeywordTable, "katakana");
inline constexpr ValueId hiraganaIroha = valueIdIn(valueKeywordTable, "hiragana-iroha");
inline constexpr ValueId katakanaIroha = valueIdIn(valueKeywordTable, "katakana-iroha");
inline constexpr ValueId inline_ = valueIdIn(valueKeywordTable, "inline");
inline constexpr ValueId block = valueIdIn(valueKeywordTable, "block");
inline constexpr ValueId listItem = valueIdIn(valueKeywordTable, "list-item");
inline constexpr ValueId runIn = valueIdIn(valueKeywordTable, "run-in");
inline constexpr ValueId compact = valueIdIn(valueKeywordTable, "compact");
inline constexpr ValueId marker = valueIdIn(valueKeywordTable, "marker");
inline constexpr ValueId table = valueIdIn(valueKeywordTable, "table");
inline constexpr ValueId inlineTable = valueIdIn(valueKeywordTable, "inline-table");
inline constexpr ValueId tableRowGroup = valueIdIn(valueKeywordTable, "table-row-group");
inline constexpr ValueId tableHeaderGroup = valueIdIn(valueKeywordTable, "table-header-group");
inline constexpr ValueId tableFooterGroup = valueIdIn(valueKeywordTable, "table-footer-group");
inline constexpr ValueId tableRow = valueIdIn(valueKeywordTable, "table-row");
inline constexpr ValueId tableColumnGroup = valueIdIn(valueKeywordTable, "table-column-group");
inline constexpr ValueId tableColumn = valueIdIn(valueKeywordTable, "table-column");
inline constexpr ValueId tableCell = valueIdIn(valueKeywordTable, "table-cell");
inline constexpr ValueId tableCaption = valueIdIn(valueKeywordTable, "table-caption");
inline constexpr ValueId auto_ = valueIdIn(valueKeywordTable, "auto");
inline constexpr ValueId crosshair = valueIdIn(valueKeywordTable, "crosshair");
inline constexpr ValueId default_ = valueIdIn(valueKeywordTable, "default");
inline constexpr ValueId pointer = valueIdIn(valueKeywordTable, "pointer");
inline constexpr ValueId move = valueIdIn(valueKeywordTable, "move");
inline constexpr ValueId eResize = valueIdIn(valueKeywordTable, "e-resize");
inline constexpr ValueId neResize = valueIdIn(valueKeywordTable, "ne-resize");
inline constexpr ValueId nwResize = valueIdIn(valueKeywordTable, "nw-resize");
inline constexpr ValueId nResize = valueIdIn(valueKeywordTable, "n-resize");
inline constexpr ValueId seResize = valueIdIn(valueKeywordTable, "se-resize");
inline constexpr ValueId swResize = valueIdIn(valueKeywordTable, "sw-resize");
inline constexpr ValueId sResize = valueIdIn(valueKeywordTable, "s-resize");
inline constexpr ValueId wResize = valueIdIn(valueKeywordTable, "w-resize");
inline constexpr ValueId text = valueIdIn(valueKeywordTable, "text");
inline constexpr ValueId wait = valueIdIn(valueKeywordTable, "wait");
inline constexpr ValueId help = valueIdIn(valueKeywordTable, "help");
inline constexpr ValueId ltr = valueIdIn(valueKeywordTable, "ltr");
inline constexpr ValueId rtl = valueIdIn(valueKeywordTable, "rtl");
inline constexpr ValueId capitalize = valueIdIn(valueKeywordTable, "capitalize");
inline constexpr ValueId uppercase = valueIdIn(valueKeywordTable, "uppercase");
inline constexpr ValueId lowercase = valueIdIn(valueKeywordTable, "lowercase");
inline constexpr ValueId visible = valueIdIn(valueKeywordTable, "visible");
inline constexpr ValueId collapse = valueIdIn(valueKeywordTable, "collapse");
inline constexpr ValueId above = valueIdIn(valueKeywordTable, "above");
inline constexpr ValueId absolute = valueIdIn(valueKeywordTable, "absolute");
inline constexpr ValueId always = valueIdIn(valueKeywordTable, "always");
inline constexpr ValueId avoid = valueIdIn(valueKeywordTable, "avoid");
inline constexpr ValueId below = valueIdIn(valueKeywordTable, "below");
inline constexpr ValueId bidiOverride = valueIdIn(valueKeywordTable, "bidi-override");
inline constexpr ValueId blink = valueIdIn(valueKeywordTable, "blink");
inline constexpr ValueId both = valueIdIn(valueKeywordTable, "both");
inline constexpr ValueId caption = valueIdIn(valueKeywordTable, "caption");
inline constexpr ValueId closeQuote = valueIdIn(valueKeywordTable, "close-quote");
inline constexpr ValueId condensed = valueIdIn(valueKeywordTable, "condensed");
inline constexpr ValueId crop = valueIdIn(valueKeywordTable, "crop");
inline constexpr ValueId cross = valueIdIn(valueKeywordTable, "cross");
inline constexpr ValueId embed = valueIdIn(valueKeywordTable, "embed");
inline constexpr ValueId expanded = valueIdIn(valueKeywordTable, "expanded");
inline constexpr ValueId extraCondensed = valueIdIn(valueKeywordTable, "extra-condensed");
inline constexpr ValueId extraExpanded = valueIdIn(valueKeywordTable, "extra-expanded");
inline constexpr ValueId fixed = valueIdIn(valueKeywordTable, "fixed");
inline constexpr ValueId hand = valueIdIn(valueKeywordTable, "hand");
inline constexpr ValueId hide = valueIdIn(valueKeywordTable, "hide");
inline constexpr ValueId higher = valueIdIn(valueKeywordTable, "higher");
inline constexpr ValueId icon = valueIdIn(valueKeywordTable, "icon");
inline constexpr ValueId invert = valueIdIn(valueKeywordTable, "invert");
inline constexpr ValueId landscape = valueIdIn(valueKeywordTable, "landscape");
inline constexpr ValueId level = valueIdIn(valueKeywordTable, "level");
inline constexpr ValueId lineThrough = valueIdIn(valueKeywordTable, "line-through");
inline constexpr ValueId loud = valueIdIn(valueKeywordTable, "loud");
inline constexpr ValueId lower = valueIdIn(valueKeywordTable, "lower");
inline constexpr ValueId menu = valueIdIn(valueKeywordTable, "menu");
inline constexpr ValueId messageBox = valueIdIn(valueKeywordTable, "message-box");
inline constexpr ValueId mix = valueIdIn(valueKeywordTable, "mix");
inline constexpr ValueId narrower = valueIdIn(valueKeywordTable, "narrower");
inline constexpr ValueId noCloseQuote = valueIdIn(valueKeywordTable, "no-close-quote");
inline constexpr ValueId noOpenQuote = valueIdIn(valueKeywordTable, "no-open-quote");
inline constexpr ValueId nowrap = valueIdIn(valueKeywordTable, "nowrap");
inline constexpr ValueId openQuote = valueIdIn(valueKeywordTable, "open-quote");
inline constexpr ValueId overline = valueIdIn(valueKeywordTable, "overline");
inline constexpr ValueId portrait = valueIdIn(valueKeywordTable, "portrait");
inline constexpr ValueId pre = valueIdIn(valueKeywordTable, "pre");
inline constexpr ValueId relative = valueIdIn(valueKeywordTable, "relative");
inline constexpr ValueId scroll = valueIdIn(valueKeywordTable, "scroll");
inline constexpr ValueId semiCondensed = valueIdIn(valueKeywordTable, "semi-condensed");
inline constexpr ValueId semiExpanded = valueIdIn(valueKeywordTable, "semi-expanded");
inline constexpr ValueId separate = valueIdIn(valueKeywordTable, "separate");
inline constexpr ValueId show = valueIdIn(valueKeywordTable, "show");
inline constexpr ValueId smallCaption = valueIdIn(valueKeywordTable, "small-caption");
inline constexpr ValueId static_ = valueIdIn(valueKeywordTable, "static");
inline constexpr ValueId staticPosition = valueIdIn(valueKeywordTable, "static-position");
inline constexpr ValueId statusBar = valueIdIn(valueKeywordTable, "status-bar");
inline constexpr ValueId thick = valueIdIn(valueKeywordTable, "thick");
inline constexpr ValueId thin = valueIdIn(valueKeywordTable, "thin");
inline constexpr ValueId ultraCondensed = valueIdIn(valueKeywordTable, "ultra-condensed");
inline constexpr ValueId ultraExpanded = valueIdIn(valueKeywordTable, "ultra-expanded");
inline constexpr ValueId underline = valueIdIn(valueKeywordTable, "underline");
inline constexpr ValueId wider = valueIdIn(valueKeywordTable, "wider");
inline constexpr ValueId konqNormal = valueIdIn(valueKeywordTable, "-konq-normal");
inline constexpr ValueId konqAroundFloats = valueIdIn(valueKeywordTable, "-konq-around-floats");
}  // namespace kw

inline constexpr ValueId firstBorderStyle = kw::none;
inline constexpr ValueId lastBorderStyle = kw::outset;
inline constexpr ValueId firstFontSize = kw::xxSmall;
inline constexpr ValueId lastFontSize = kw::larger;
inline constexpr ValueId firstFontWeight = kw::bold;
inline constexpr ValueId lastFontWeight = kw::weight900;

// The keyword's id, compared exactly and case-sensitively (callers that want to ignore case
// lower-case the word first); 0 for any other word and for one shorter than 3 or longer than
// 20 characters.
ValueId valueIdOf(std::string_view word) noexcept;
// The same lookup with A..Z in `word` matching the lower-case keywords.
ValueId valueIdOfAnyCase(std::string_view word) noexcept;

// True when a lower-cased copy of `word` is one of the border styles none, hidden, dotted,
// dashed, solid, double, groove, ridge, inset, outset.
bool isBorderStyleKeyword(std::string_view word) noexcept;

}  // namespace telvo::css
