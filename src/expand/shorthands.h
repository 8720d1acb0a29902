// The expanders that turn a shorthand, and the two longhands font-family and text-decoration,
// into the longhand declarations they stand for. Each stores through addLonghand, so every
// declaration it makes has passed the value validation; none of them fails. Each tells the
// observer, when given, of the terms it leaves unused.
#pragma once

#include <string_view>

#include "css/declarations.h"
#include "css/parse_observer.h"

namespace telvo::expand {

// The four longhands of a box-side shorthand.
struct BoxSideNames {
    std::string_view top;
    std::string_view right;
    std::string_view bottom;
    std::string_view left;
};

inline constexpr BoxSideNames marginSides{"margin-top", "margin-right", "margin-bottom",
                                          "margin-left"};
inline constexpr BoxSideNames paddingSides{"padding-top", "padding-right", "padding-bottom",
                                           "padding-left"};
inline constexpr BoxSideNames borderWidthSides{"border-top-width", "border-right-width",
                                               "border-bottom-width", "border-left-width"};
inline constexpr BoxSideNames borderStyleSides{"border-top-style", "border-right-style",
                                               "border-bottom-style", "border-left-style"};
inline constexpr BoxSideNames borderColorSides{"border-top-color", "border-right-color",
                                               "border-bottom-color", "border-left-color"};

// One to four terms distributed over the four sides; five or more store nothing.
void expandBoxSides(css::DeclarationList& list, std::string_view value, const BoxSideNames& sides,
                    css::ParseObserver* observer = nullptr);

// Widths, styles and colours in any order, each list distributed over the four sides.
void expandBorder(css::DeclarationList& list, std::string_view value,
                  css::ParseObserver* observer = nullptr);

// Widths, styles and colours of one side ("top", "right", "bottom" or "left"), one declaration
// per usable term.
void expandBorderSide(css::DeclarationList& list, std::string_view side, std::string_view value,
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
