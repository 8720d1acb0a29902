// Which selectors can name a host style, and the name the filter gives them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "css_tokens.h"

namespace telvo::adapt {

// The selectors of a list, split at its commas (not those inside parentheses), each as text
// with each run of spaces one space.
std::vector<std::string> splitSelectorList(const std::vector<Token>& prelude);

// A nested rule's selector made whole: "&" stands for the parent, and a selector without "&"
// is a descendant of it.
std::string nestedSelector(std::string_view parent, std::string_view child);

struct SelectorUse {
    bool namesStyle = false;
    std::string element;  // the type selector, in lower case; empty for none
    std::string problem;  // why it names no style
};

// A selector names a host style when it is "*", or a type selector, classes and ids, or a type
// selector with classes and ids: what an element matches by itself, without its state, its
// attributes or its place among other elements.
SelectorUse classifySelector(std::string_view selector);

// How a document shows an element (block, inline, list-item, table-cell...); empty when it is
// not one this knows.
std::string_view documentDisplay(std::string_view element);

}  // namespace telvo::adapt
