#include "export/rule_text.h"

#include <stdexcept>

namespace telvo {

void RuleText::tooLong() {
    throw std::length_error("declaration");
}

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

void RuleText::end() {
    append(ruleEnd);
}

}  // namespace telvo
