#include "css/model_factory.h"

#include <string>
#include <utility>

namespace telvo::css {

namespace {

constexpr bool isQuote(char c) noexcept {
    return c == '"' || c == '\'';
}

// A lone quote character counts as both the opening and the closing one.
std::string_view withoutEnclosingQuotes(std::string_view value) noexcept {
    if (value.empty() || !isQuote(value.front()) || !isQuote(value.back())) {
        return value;
    }
    if (value.size() == 1) {
        return {};
    }
    return value.substr(1, value.size() - 2);
}

}  // namespace

const ModelFactory& ModelFactory::instance() {
    static const ModelFactory factory;
    return factory;
}

std::unique_ptr<Rule> ModelFactory::newRule(std::unique_ptr<SelectorList>&& selectors,
                                            std::unique_ptr<DeclarationList>&& declarations) const {
    auto rule = std::make_unique<Rule>();
    if (selectors != nullptr && declarations != nullptr) {
        rule->selectors().appendAll(std::move(*selectors));
        rule->declarations().appendAll(std::move(*declarations));
        selectors.reset();
        declarations.reset();
    }
    return rule;
}

std::unique_ptr<SimpleSelector> ModelFactory::newSimpleSelector(std::string_view name) const {
    return std::make_unique<SimpleSelector>(std::string(name));
}

std::unique_ptr<SimpleSelector> ModelFactory::newSimpleSelector(const char* name) const {
    return newSimpleSelector(name == nullptr ? std::string_view() : std::string_view(name));
}

std::unique_ptr<WildcardSelector> ModelFactory::newWildcardSelector() const {
    return std::make_unique<WildcardSelector>();
}

std::unique_ptr<DotSelector> ModelFactory::newDotSelector(std::string_view element,
                                                          std::string_view className) const {
    return std::make_unique<DotSelector>(std::string(element), std::string(className));
}

std::unique_ptr<HashSelector> ModelFactory::newHashSelector(std::string_view element,
                                                            std::string_view id) const {
    return std::make_unique<HashSelector>(std::string(element), std::string(id));
}

std::unique_ptr<Declaration> ModelFactory::newDeclaration(PropertyId id,
                                                          std::string_view value) const {
    std::string stored(withoutEnclosingQuotes(value));
    switch (id) {
        case prop::backgroundColor:
        case prop::color:
            return std::make_unique<ColorDecl>(id, std::move(stored));
        case prop::display:
            return std::make_unique<DisplayDecl>(id, std::move(stored));
        default:
            return std::make_unique<Declaration>(id, std::move(stored));
    }
}

std::unique_ptr<Declaration> ModelFactory::newDeclaration(PropertyId id, const char* value) const {
    if (value == nullptr) {
        return nullptr;
    }
    return newDeclaration(id, std::string_view(value));
}

}  // namespace telvo::css
