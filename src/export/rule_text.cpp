#include "export/rule_text.h"

#include <stdexcept>

namespace telvo {

RuleText::RuleText(std::size_t longestSelector, std::size_t mostDeclarations)
    : longestSelector_(longestSelector),
      mostDeclarations_(mostDeclarations),
      text_(std::make_unique<char[]>(longestSelector + headEnd.size() +
                                     mostDeclarations * longestDeclaration + ruleEnd.size())) {}

void RuleText::begin(std::string_view selector) {
    if (selector.size() > longestSelector_) {
        throw std::length_error("selector");
    }
    size_ = declarationCount_ = 0;
    append(selector);
    append(headEnd);
}

void RuleText::addDeclaration(css::PropertyId id, std::string_view value) {
    const std::string_view name = css::propertyName(id);
    if (declarationCount_ == mostDeclarations_ ||
        name.size() + value.size() + 8 > longestDeclaration) {
        throw std::length_error("declaration");
    }
    ++declarationCount_;
    append(declarationStart);
    append(name);
    if (id == css::prop::fontFamily) {
        append(": '");
        append(value);
        append("';");
    } else {
        append(": ");
        append(value);
        append(";");
    }
}

void RuleText::end() {
    append(ruleEnd);
}

}  // namespace telvo
