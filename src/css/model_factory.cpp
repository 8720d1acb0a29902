/*
 * Makes rules, selectors and declarations on the heap when arena_ is null and in that arena
 * otherwise. In an arena, a rule and the pointer arrays of the lists it fills are one allocation:
 * the rule is constructed first, then its lists take their elements into the room behind it. On
 * the heap, appendAll fills the lists.
 */
#include "css/model_factory.h"

#include <new>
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
    if (arena_ != nullptr) {
        // The rule and the element pointers of both its lists, one behind the other.
        const std::size_t selectorRoom = selectors.size() * sizeof(void*);
        // With 8-byte pointers, two selectors and three declarations add 40 bytes: the selector
        // pointers start at offset 0 of the room, the declaration pointers at 16.
        void* const at = Rule::operator new(
            sizeof(Rule) + selectorRoom + declarations.size() * sizeof(void*), *arena_);
        char* const room = static_cast<char*>(at) + sizeof(Rule);
        // Global placement new is spelled out because the class's own operator new hides it.
        // Deleting the rule still works: the header in front of it says arena, so its memory stays
        // there.
        std::unique_ptr<Rule> rule(::new (at) Rule(arena_));
        rule->selectors().takeElementsInto(selectors, room);
        rule->declarations().takeElementsInto(declarations, room + selectorRoom);
        return rule;
    }
    auto rule = make<Rule>(arena_);
    rule->selectors().appendAll(std::move(selectors));
    rule->declarations().appendAll(std::move(declarations));
    return rule;
}

std::unique_ptr<Rule> ModelFactory::newRuleLike(SelectorList& selectors,
                                                const Rule& earlier) const {
    if (arena_ != nullptr) {
        // Room for selector pointers only, since the declarations are those of the earlier rule.
        void* const at =
            Rule::operator new(sizeof(Rule) + selectors.size() * sizeof(void*), *arena_);
        std::unique_ptr<Rule> rule(::new (at) Rule(arena_, earlier));
        rule->selectors().takeElementsInto(selectors, static_cast<char*>(at) + sizeof(Rule));
        return rule;
    }
    auto rule = make<Rule>(arena_, earlier);
    rule->selectors().appendAll(std::move(selectors));
    return rule;
}

std::unique_ptr<SimpleSelector> ModelFactory::newSimpleSelector(std::string_view name) const {
    return make<SimpleSelector>(ModelText(name, arena_));
}

std::unique_ptr<SimpleSelector> ModelFactory::newSimpleSelector(const char* name) const {
    // A string_view must not be built from a null pointer, so null is turned into the empty name
    // first.
    return newSimpleSelector(name == nullptr ? std::string_view() : std::string_view(name));
}

std::unique_ptr<WildcardSelector> ModelFactory::newWildcardSelector() const {
    return make<WildcardSelector>();
}

std::unique_ptr<DotSelector> ModelFactory::newDotSelector(std::string_view element,
                                                          std::string_view className) const {
    // The length of the element is the index of the dot: "div" and "x" give "div.x" split at 3,
    // and an empty element splits at 0.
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
