#include <string>
#include <string_view>

#include "css/properties.h"
#include "css/value_keywords.h"
#include "derived_outputs.h"

namespace telvo::derived {
namespace {

// Units, punctuation and the words of sheets the tables do not hold, as libFuzzer writes them.
constexpr std::string_view otherWords[] = {
    "pt",
    "px",
    "pc",
    "in",
    "cm",
    "mm",
    "em",
    "ex",
    "%",
    "rgb(",
    "#",
    "!important",
    "/*",
    "*/",
    "{",
    "}",
    ":",
    ";",
    ",",
    ".",
    "*",
    "@media",
    "@import",
    "@page",
    "@charset",
    "url(",
    "red",
    "navy",
    "#ffffcc",
    "Arial",
    "Georgia",
    "serif",
    "sans-serif",
    "monospace",
    "'",
    "\\x0d\\x0a",
    "\\xef\\xbb\\xbf",
};

// Each word once: a keyword that is also a property's name is the property's line.
void appendWord(std::string& text, std::string_view word) {
    const std::string line = '"' + std::string(word) + "\"\n";
    if (text.find(std::string("\n") + line) == std::string::npos) {
        text += line;
    }
}

}  // namespace

std::string fuzzDictionary() {
    std::string text =
        "# CSS words for the import targets: property names, value keywords, units, colours and\n"
        "# the punctuation of rules, comments and at-rules.\n";
    for (const css::PropertyInfo& property : css::propertyTable) {
        appendWord(text, property.name);
    }
    for (const css::ValueKeyword& keyword : css::valueKeywordTable) {
        appendWord(text, keyword.name);
    }
    for (const std::string_view word : otherWords) {
        appendWord(text, word);
    }
    return text;
}

}  // namespace telvo::derived
