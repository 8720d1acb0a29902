// The expanders that turn a shorthand, and the two longhands font-family and text-decoration,
// into the longhand declarations they stand for. Each stores through addLonghand, so every
// declaration it makes has passed the value validation; none of them fails. Each tells the
// observer, when given, of the terms it leaves unused.
#pragma once

#include <string_view>

#include "css/declarations.h"
#include "css/parse_observer.h"
#include "css/properties.h"

namespace telvo::expand {

// The four longhands of a box-side shorthand.
struct BoxSides {
    css::PropertyId top;
    css::PropertyId right;
    css::PropertyId bottom;
    css::PropertyId left;
};

inline constexpr BoxSides marginSides{css::prop::marginTop, css::prop::marginRight,
                                      css::prop::marginBottom, css::prop::marginLeft};
inline constexpr BoxSides paddingSides{css::prop::paddingTop, css::prop::paddingRight,
                                       css::prop::paddingBottom, css::prop::paddingLeft};
inline constexpr BoxSides borderWidthSides{css::prop::borderTopWidth, css::prop::borderRightWidth,
                                           css::prop::borderBottomWidth,
                                           css::prop::borderLeftWidth};
inline constexpr BoxSides borderStyleSides{css::prop::borderTopStyle, css::prop::borderRightStyle,
                                           css::prop::borderBottomStyle,
                                           css::prop::borderLeftStyle};
inline constexpr BoxSides borderColorSides{css::prop::borderTopColor, css::prop::borderRightColor,
                                           css::prop::borderBottomColor,
                                           css::prop::borderLeftColor};

// The three longhands of one side's border shorthand.
struct BorderSide {
    css::PropertyId width;
    css::PropertyId style;
    css::PropertyId color;
};

inline constexpr BorderSide topBorder{css::prop::borderTopWidth, css::prop::borderTopStyle,
                                      css::prop::borderTopColor};
inline constexpr BorderSide rightBorder{css::prop::borderRightWidth, css::prop::borderRightStyle,
                                        css::prop::borderRightColor};
inline constexpr BorderSide bottomBorder{css::prop::borderBottomWidth, css::prop::borderBottomStyle,
                                         css::prop::borderBottomColor};
inline constexpr BorderSide leftBorder{css::prop::borderLeftWidth, css::prop::borderLeftStyle,
                                       css::prop::borderLeftColor};

// One to four terms distributed over the four sides; five or more store nothing.
void expandBoxSides(css::DeclarationList& list, std::string_view value, const BoxSides& sides,
                    css::ParseObserver* observer = nullptr);

// Widths, styles and colours in any order, each list distributed over the four sides.
void expandBorder(css::DeclarationList& list, std::string_view value,
                  css::ParseObserver* observer = nullptr);

// Widths, styles and colours of one side, one declaration per usable term.
void expandBorderSide(css::DeclarationList& list, const BorderSide& side, std::string_view value,
                      css::ParseObserver* observer = nullptr);

// Style, variant, weight, size with an optional "/" line height, and one family.
void expandFont(css::DeclarationList& list, std::string_view value,
                css::ParseObserver* observer = nullptr);

// The first family of a family list.
void expandFontFamily(css::DeclarationList& list, std::string_view value,
                      css::ParseObserver* observer = nullptr);

// List marker type and position terms.
void expandListStyle(css::DeclarationList& list, std::string_view value,
                     css::ParseObserver* observer = nullptr);

// The first colour term, as background-color.
void expandBackground(css::DeclarationList& list, std::string_view value,
                      css::ParseObserver* observer = nullptr);

// The decoration words line-through, underline and none, in their order.
void filterTextDecoration(css::DeclarationList& list, std::string_view value,
                          css::ParseObserver* observer = nullptr);

}  // namespace telvo::expand
