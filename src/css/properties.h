// The property table: the 102 CSS property names the filter knows, each with its PropertyId,
// its CSS initial value and whether it is inherited. Ids 1..88 are longhands, 89..102
// shorthands; other parts of the system rely on these ranges. The initial value and the
// inherited flag are reference data that no operation consults.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace telvo::css {

// 0 for a name the table lacks.
using PropertyId = std::uint16_t;

struct PropertyInfo {
    std::string_view name;  // lower case ASCII
    PropertyId id;
    std::string_view initialValue;
    bool inherited;
};

inline constexpr std::size_t propertyCount = 102;
inline constexpr PropertyId firstShorthand = 89;
// The lengths of the shortest and longest names; names outside them are not looked up.
inline constexpr std::size_t minPropertyNameLength = 3;
inline constexpr std::size_t maxPropertyNameLength = 21;

// In id order; one row a property.
inline constexpr std::array<PropertyInfo, propertyCount> propertyTable{{
    {"background-attachment", 1, "scroll", false},
    {"background-color", 2, "transparent", false},
    {"background-image", 3, "", false},
    {"background-position", 4, "", false},
    {"background-repeat", 5, "repeat", false},
    {"border-collapse", 6, "collapse", true},
    {"border-spacing", 7, "0", true},
    {"border-top-color", 8, "", false},
    {"border-right-color", 9, "", false},
    {"border-bottom-color", 10, "", false},
    {"border-left-color", 11, "", false},
    {"border-top-style", 12, "", false},
    {"border-right-style", 13, "", false},
    {"border-bottom-style", 14, "", false},
    {"border-left-style", 15, "", false},
    {"border-top-width", 16, "medium", false},
    {"border-right-width", 17, "medium", false},
    {"border-bottom-width", 18, "medium", false},
    {"border-left-width", 19, "medium", false},
    {"bottom", 20, "auto", false},
    {"caption-side", 21, "top", true},
    {"clear", 22, "", false},
    {"clip", 23, "auto", false},
    {"color", 24, "", true},
    {"content", 25, "", false},
    {"counter-increment", 26, "", false},
    {"counter-reset", 27, "", false},
    {"cursor", 28, "auto", true},
    {"direction", 29, "ltr", true},
    {"display", 30, "inline", false},
    {"empty-cells", 31, "show", true},
    {"float", 32, "", false},
    {"font-family", 33, "", true},
    {"font-size", 34, "medium", true},
    {"font-size-adjust", 35, "", true},
    {"font-stretch", 36, "normal", true},
    {"font-style", 37, "normal", true},
    {"font-variant", 38, "normal", true},
    {"font-weight", 39, "normal", true},
    {"height", 40, "auto", false},
    {"left", 41, "auto", false},
    {"letter-spacing", 42, "normal", true},
    {"line-height", 43, "normal", true},
    {"list-style-image", 44, "", true},
    {"list-style-position", 45, "outside", true},
    {"list-style-type", 46, "disc", true},
    {"margin-top", 47, "0", false},
    {"margin-right", 48, "0", false},
    {"margin-bottom", 49, "0", false},
    {"margin-left", 50, "0", false},
    {"marker-offset", 51, "auto", false},
    {"max-height", 52, "", false},
    {"max-width", 53, "", false},
    {"min-height", 54, "0", false},
    {"min-width", 55, "", false},
    {"orphans", 56, "2", true},
    {"outline-color", 57, "invert", false},
    {"outline-style", 58, "", false},
    {"outline-width", 59, "medium", false},
    {"overflow", 60, "visible", false},
    {"padding-top", 61, "0", false},
    {"padding-right", 62, "0", false},
    {"padding-bottom", 63, "0", false},
    {"padding-left", 64, "0", false},
    {"page", 65, "auto", true},
    {"page-break-after", 66, "auto", false},
    {"page-break-before", 67, "auto", false},
    {"page-break-inside", 68, "auto", false},
    {"position", 69, "static", false},
    {"quotes", 70, "", true},
    {"right", 71, "auto", false},
    {"size", 72, "auto", false},
    {"table-layout", 73, "auto", false},
    {"text-align", 74, "left", true},
    {"text-decoration", 75, "", false},
    {"text-decoration-color", 76, "", false},
    {"text-indent", 77, "0", true},
    {"text-shadow", 78, "", false},
    {"text-transform", 79, "", true},
    {"top", 80, "auto", false},
    {"unicode-bidi", 81, "normal", false},
    {"vertical-align", 82, "baseline", false},
    {"visibility", 83, "inherit", false},
    {"white-space", 84, "normal", true},
    {"widows", 85, "2", true},
    {"width", 86, "auto", false},
    {"word-spacing", 87, "normal", true},
    {"z-index", 88, "auto", false},
    {"background", 89, "", false},
    {"border", 90, "", false},
    {"border-color", 91, "", false},
    {"border-style", 92, "", false},
    {"border-top", 93, "", false},
    {"border-right", 94, "", false},
    {"border-bottom", 95, "", false},
    {"border-left", 96, "", false},
    {"border-width", 97, "", false},
    {"font", 98, "", true},
    {"list-style", 99, "", true},
    {"margin", 100, "", false},
    {"outline", 101, "", false},
    {"padding", 102, "", false},
}};

namespace detail {

// Compile-time search of the table, used only to name the ids below; a name the table lacks
// does not compile.
consteval PropertyId propertyIdIn(const std::array<PropertyInfo, propertyCount>& table,
                                  std::string_view name) {
    for (const PropertyInfo& row : table) {
        if (row.name == name) {
            return row.id;
        }
    }
    throw "not a property of the table";
}

}  // namespace detail

// The ids by name: lowerCamel of the CSS name (`float_` because `float` is reserved).
namespace prop {
using detail::propertyIdIn;
inline constexpr PropertyId backgroundAttachment =
    propertyIdIn(propertyTable, "background-attachment");
inline constexpr PropertyId backgroundColor = propertyIdIn(propertyTable, "background-color");
inline constexpr PropertyId backgroundImage = propertyIdIn(propertyTable, "background-image");
inline constexpr PropertyId backgroundPosition = propertyIdIn(propertyTable, "background-position");
inline constexpr PropertyId backgroundRepeat = propertyIdIn(propertyTable, "background-repeat");
inline constexpr PropertyId borderCollapse = propertyIdIn(propertyTable, "border-collapse");
inline constexpr PropertyId borderSpacing = propertyIdIn(propertyTable, "border-spacing");
inline constexpr PropertyId borderTopColor = propertyIdIn(propertyTable, "border-top-color");
inline constexpr PropertyId borderRightColor = propertyIdIn(propertyTable, "border-right-color");
inline constexpr PropertyId borderBottomColor = propertyIdIn(propertyTable, "border-bottom-color");
inline constexpr PropertyId borderLeftColor = propertyIdIn(propertyTable, "border-left-color");
inline constexpr PropertyId borderTopStyle = propertyIdIn(propertyTable, "border-top-style");
inline constexpr PropertyId borderRightStyle = propertyIdIn(propertyTable, "border-right-style");
inline constexpr PropertyId borderBottomStyle = propertyIdIn(propertyTable, "border-bottom-style");
inline constexpr PropertyId borderLeftStyle = propertyIdIn(propertyTable, "border-left-style");
inline constexpr PropertyId borderTopWidth = propertyIdIn(propertyTable, "border-top-width");
inline constexpr PropertyId borderRightWidth = propertyIdIn(propertyTable, "border-right-width");
inline constexpr PropertyId borderBottomWidth = propertyIdIn(propertyTable, "border-bottom-width");
inline constexpr PropertyId borderLeftWidth = propertyIdIn(propertyTable, "border-left-width");
inline constexpr PropertyId bottom = propertyIdIn(propertyTable, "bottom");
inline constexpr PropertyId captionSide = propertyIdIn(propertyTable, "caption-side");
inline constexpr PropertyId clear = propertyIdIn(propertyTable, "clear");
inline constexpr PropertyId clip = propertyIdIn(propertyTable, "clip");
inline constexpr PropertyId color = propertyIdIn(propertyTable, "color");
inline constexpr PropertyId content = propertyIdIn(propertyTable, "content");
inline constexpr PropertyId counterIncrement = propertyIdIn(propertyTable, "counter-increment");
inline constexpr PropertyId counterReset = propertyIdIn(propertyTable, "counter-reset");
inline constexpr PropertyId cursor = propertyIdIn(propertyTable, "cursor");
inline constexpr PropertyId direction = propertyIdIn(propertyTable, "direction");
inline constexpr PropertyId display = propertyIdIn(propertyTable, "display");
inline constexpr PropertyId emptyCells = propertyIdIn(propertyTable, "empty-cells");
inline constexpr PropertyId float_ = propertyIdIn(propertyTable, "float");
inline constexpr PropertyId fontFamily = propertyIdIn(propertyTable, "font-family");
inline constexpr PropertyId fontSize = propertyIdIn(propertyTable, "font-size");
inline constexpr PropertyId fontSizeAdjust = propertyIdIn(propertyTable, "font-size-adjust");
inline constexpr PropertyId fontStretch = propertyIdIn(propertyTable, "font-stretch");
inline constexpr PropertyId fontStyle = propertyIdIn(propertyTable, "font-style");
inline constexpr PropertyId fontVariant = propertyIdIn(propertyTable, "font-variant");
inline constexpr PropertyId fontWeight = propertyIdIn(propertyTable, "font-weight");
inline constexpr PropertyId height = propertyIdIn(propertyTable, "height");
inline constexpr PropertyId left = propertyIdIn(propertyTable, "left");
inline constexpr PropertyId letterSpacing = propertyIdIn(propertyTable, "letter-spacing");
inline constexpr PropertyId lineHeight = propertyIdIn(propertyTable, "line-height");
inline constexpr PropertyId listStyleImage = propertyIdIn(propertyTable, "list-style-image");
inline constexpr PropertyId listStylePosition = propertyIdIn(propertyTable, "list-style-position");
inline constexpr PropertyId listStyleType = propertyIdIn(propertyTable, "list-style-type");
inline constexpr PropertyId marginTop = propertyIdIn(propertyTable, "margin-top");
inline constexpr PropertyId marginRight = propertyIdIn(propertyTable, "margin-right");
inline constexpr PropertyId marginBottom = propertyIdIn(propertyTable, "margin-bottom");
inline constexpr PropertyId marginLeft = propertyIdIn(propertyTable, "margin-left");
inline constexpr PropertyId markerOffset = propertyIdIn(propertyTable, "marker-offset");
inline constexpr PropertyId maxHeight = propertyIdIn(propertyTable, "max-height");
inline constexpr PropertyId maxWidth = propertyIdIn(propertyTable, "max-width");
inline constexpr PropertyId minHeight = propertyIdIn(propertyTable, "min-height");
inline constexpr PropertyId minWidth = propertyIdIn(propertyTable, "min-width");
inline constexpr PropertyId orphans = propertyIdIn(propertyTable, "orphans");
inline constexpr PropertyId outlineColor = propertyIdIn(propertyTable, "outline-color");
inline constexpr PropertyId outlineStyle = propertyIdIn(propertyTable, "outline-style");
inline constexpr PropertyId outlineWidth = propertyIdIn(propertyTable, "outline-width");
inline constexpr PropertyId overflow = propertyIdIn(propertyTable, "overflow");
inline constexpr PropertyId paddingTop = propertyIdIn(propertyTable, "padding-top");
inline constexpr PropertyId paddingRight = propertyIdIn(propertyTable, "padding-right");
inline constexpr PropertyId paddingBottom = propertyIdIn(propertyTable, "padding-bottom");
inline constexpr PropertyId paddingLeft = propertyIdIn(propertyTable, "padding-left");
inline constexpr PropertyId page = propertyIdIn(propertyTable, "page");
inline constexpr PropertyId pageBreakAfter = propertyIdIn(propertyTable, "page-break-after");
inline constexpr PropertyId pageBreakBefore = propertyIdIn(propertyTable, "page-break-before");
inline constexpr PropertyId pageBreakInside = propertyIdIn(propertyTable, "page-break-inside");
inline constexpr PropertyId position = propertyIdIn(propertyTable, "position");
inline constexpr PropertyId quotes = propertyIdIn(propertyTable, "quotes");
inline constexpr PropertyId right = propertyIdIn(propertyTable, "right");
inline constexpr PropertyId size = propertyIdIn(propertyTable, "size");
inline constexpr PropertyId tableLayout = propertyIdIn(propertyTable, "table-layout");
inline constexpr PropertyId textAlign = propertyIdIn(propertyTable, "text-align");
inline constexpr PropertyId textDecoration = propertyIdIn(propertyTable, "text-decoration");
inline constexpr PropertyId textDecorationColor =
    propertyIdIn(propertyTable, "text-decoration-color");
inline constexpr PropertyId textIndent = propertyIdIn(propertyTable, "text-indent");
inline constexpr PropertyId textShadow = propertyIdIn(propertyTable, "text-shadow");
inline constexpr PropertyId textTransform = propertyIdIn(propertyTable, "text-transform");
inline constexpr PropertyId top = propertyIdIn(propertyTable, "top");
inline constexpr PropertyId unicodeBidi = propertyIdIn(propertyTable, "unicode-bidi");
inline constexpr PropertyId verticalAlign = propertyIdIn(propertyTable, "vertical-align");
inline constexpr PropertyId visibility = propertyIdIn(propertyTable, "visibility");
inline constexpr PropertyId whiteSpace = propertyIdIn(propertyTable, "white-space");
inline constexpr PropertyId widows = propertyIdIn(propertyTable, "widows");
inline constexpr PropertyId width = propertyIdIn(propertyTable, "width");
inline constexpr PropertyId wordSpacing = propertyIdIn(propertyTable, "word-spacing");
inline constexpr PropertyId zIndex = propertyIdIn(propertyTable, "z-index");
inline constexpr PropertyId background = propertyIdIn(propertyTable, "background");
inline constexpr PropertyId border = propertyIdIn(propertyTable, "border");
inline constexpr PropertyId borderColor = propertyIdIn(propertyTable, "border-color");
inline constexpr PropertyId borderStyle = propertyIdIn(propertyTable, "border-style");
inline constexpr PropertyId borderTop = propertyIdIn(propertyTable, "border-top");
inline constexpr PropertyId borderRight = propertyIdIn(propertyTable, "border-right");
inline constexpr PropertyId borderBottom = propertyIdIn(propertyTable, "border-bottom");
inline constexpr PropertyId borderLeft = propertyIdIn(propertyTable, "border-left");
inline constexpr PropertyId borderWidth = propertyIdIn(propertyTable, "border-width");
inline constexpr PropertyId font = propertyIdIn(propertyTable, "font");
inline constexpr PropertyId listStyle = propertyIdIn(propertyTable, "list-style");
inline constexpr PropertyId margin = propertyIdIn(propertyTable, "margin");
inline constexpr PropertyId outline = propertyIdIn(propertyTable, "outline");
inline constexpr PropertyId padding = propertyIdIn(propertyTable, "padding");
}  // namespace prop

// The property's id after ASCII lower-casing of a copy of `name`; 0 for an unknown name, for
// one shorter than 3 or longer than 21 characters and for a null pointer. No other
// normalisation: whitespace, escapes and vendor prefixes make the lookup fail.
PropertyId propertyIdOf(std::string_view name) noexcept;
PropertyId propertyIdOf(const char* name) noexcept;

// The table's lower-case name for `id`, or an empty view when no entry carries the id (0, or
// above 102). A non-empty result points at NUL-terminated constant text.
std::string_view propertyName(PropertyId id) noexcept;

}  // namespace telvo::css
