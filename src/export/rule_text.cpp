#include "export/rule_text.h"

#include <stdexcept>

namespace telvo {

RuleText::RuleText(std::size_t longestSelector, std::size_t mostDeclarations)
    : longestSelector_(longestSelector),
      mostDeclarations_(mostDeclarations),
      text_(std::make_unique<char[]>(longestSelector + headEnd.size() +
                                     mostDeclarations * longestDeclaration + ruleEnd.size())),
      pieceEnds_(std::make_unique<std::uint32_t[]>(mostDeclarations + 2)) {}

void RuleText::begin(std::string_view selector) {
    if (selector.size() > longestSelector_) {
        throw std::length_error("selector");
    }
    size_ = pieceCount_ = 0;
    append(selector);
    append(headEnd);
    endPiece();
}

void RuleText::addDeclaration(css::PropertyId id, std::string_view value) {
    const std::string_view name = css::propertyName(id);
    if (pieceCount_ == mostDeclarations_ + 1 ||
        name.size() + value.size() + 8 > longestDeclaration) {
        throw std::length_error("declaration");
    }
    append("\r\n\t");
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
    endPiece();
}

void RuleText::end() {
    append(ruleEnd);
    endPiece();
}

}  // namespace telvo
