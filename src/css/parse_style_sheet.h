// The parse entry point: style-sheet text to the rules of a Stylesheet. Nothing is rejected;
// what cannot form a rule is dropped.
#pragma once

#include <string_view>

#include "css/declaration_intake.h"
#include "css/stylesheet.h"

namespace telvo::css {

class ParseObserver;

// style-sheet := (selector-text "{" block-text "}" | at-rule)*
// `text` is read up to its first NUL byte. Every declaration goes to `intake`, which must not
// be null. 0 when the text was parsed, however little of it formed rules; -1 for an empty
// text, which leaves the sheet untouched. Each call keeps its own state, so calls may run on
// several threads at once. `observer`, when given, hears of everything the parse drops or
// alters; the sheet is the same either way. Unobserved, the rule of a block whose text repeats
// an earlier block's of the same call shares the declarations of that block's rule, and the
// intake is not asked again: an intake must make the same declarations of the same pairs every
// time.
int parseStyleSheet(std::string_view text, Stylesheet& sheet, DeclarationIntake intake,
                    ParseObserver* observer = nullptr);
// The same with an intake of the property table's properties only, which skips the values of
// other names.
int parseStyleSheet(std::string_view text, Stylesheet& sheet, PropertyIntake intake,
                    ParseObserver* observer = nullptr);

}  // namespace telvo::css
