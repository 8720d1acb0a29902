#include "export/rule_text.h"

#include <initializer_list>
#include <stdexcept>
#include <tuple>

namespace telvo {
namespace {

constexpr std::string_view declarationStart = "\r\n\t";

}  // namespace

const RuleText::DeclarationHead& RuleText::headOf(css::PropertyId id) noexcept {
    static constexpr auto heads = [] {
        std::array<DeclarationHead, css::propertyCount + 1> made{};
        for (std::size_t i = 0; i < made.size(); ++i) {
            const auto property = static_cast<css::PropertyId>(i);
            const std::string_view name = i == 0 ? "" : css::propertyTable[i - 1].name;
            const bool quoted = property == css::prop::fontFamily;
            DeclarationHead& head = made[i];
            std::size_t size = 0;
            const std::string_view separator = quoted ? ": '" : ": ";
            for (const std::string_view part : {declarationStart, name, separator}) {
                for (const char c : part) {
                    head.text[size++] = c;
                }
            }
            head.size = static_cast<std::uint8_t>(size);
            head.nameSize = static_cast<std::uint8_t>(name.size());
            head.tailSize = quoted ? 2 : 1;
        }
        return made;
    }();
    static_assert(css::maxPropertyNameLength + 6 <= std::tuple_size_v<decltype(heads[0].text)>);
    return heads[id < heads.size() ? id : 0];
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

void RuleText::addDeclaration(css::PropertyId id, std::string_view value) {
    const DeclarationHead& head = headOf(id);
    if (declarationCount_ == mostDeclarations_ ||
        head.nameSize + value.size() + 8 > longestDeclaration) {
        throw std::length_error("declaration");
    }
    ++declarationCount_;
    char* at = text_.get() + size_;
    std::memcpy(at, head.text.data(), head.text.size());
    at += head.size;
    if (!value.empty()) {
        std::memcpy(at, value.data(), value.size());
        at += value.size();
    }
    if (head.tailSize == 2) {
        *at++ = '\'';
    }
    *at++ = ';';
    size_ = static_cast<std::size_t>(at - text_.get());
}

void RuleText::end() {
    append(ruleEnd);
}

}  // namespace telvo
