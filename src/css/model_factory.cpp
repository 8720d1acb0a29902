#include "css/model_factory.h"

#include <utility>

namespace telvo::css {

const ModelFactory& ModelFactory::instance() {
    static const ModelFactory factory(nullptr);
    return factory;
}

std::unique_ptr<Rule> ModelFactory::newRule(std::unique_ptr<SelectorList>&& selectors,
                                            std::unique_ptr<DeclarationList>&& declarations) const {
    if (selectors == nullptr || declarations == nullptr) {
        return make<Rule>(arena_);
    }
    auto rule = newRule(*selectors, *declarations);
    selectors.reset();
    declarations.reset();
    return rule;
}

std::unique_ptr<Rule> ModelFactory::newRule(SelectorList& selectors,
                                            DeclarationList& declarations) const {
    auto rule = make<Rule>(arena_);
    rule->selectors().appendAll(std::move(selectors));
    rule->declarations().appendAll(std::move(declarations));
    return rule;
}

std::unique_ptr<Rule> ModelFactory::newRuleLike(SelectorList& selectors,
                                                const Rule& earlier) const {
    auto rule = make<Rule>(arena_, earlier);
    rule->selectors().appendAll(std::move(selectors));
    return rule;
}

std::unique_ptr<SimpleSelector> ModelFactory::newSimpleSelector(std::string_view name) const {
    return make<SimpleSelector>(ModelText(name, arena_));
}

std::unique_ptr<SimpleSelector> ModelFactory::newSimpleSelector(const char* name) const {
    return newSimpleSelector(name == nullptr ? std::string_view() : std::string_view(name));
}

std::unique_ptr<WildcardSelector> ModelFactory::newWildcardSelector() const {
    return make<WildcardSelector>();
}

std::unique_ptr<DotSelector> ModelFactory::newDotSelector(std::string_view element,
                                                          std::string_view className) const {
    return make<DotSelector>(text({element, ".", className}), element.size());
}

std::unique_ptr<HashSelector> ModelFactory::newHashSelector(std::string_view element,
                                                            std::string_view id) const {
    return make<HashSelector>(text({element, "#", id}), element.size());
}

std::unique_ptr<Declaration> ModelFactory::newDeclaration(PropertyId id, const char* value) const {
    if (value == nullptr) {
        return nullptr;
    }
    return newDeclaration(id, std::string_view(value));
}

}  // namespace telvo::css
