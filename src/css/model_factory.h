// The one way the objects of the style-sheet model are made. The factory holds no state; its
// shared instance is created on first use.
#pragma once

#include <memory>
#include <string_view>

#include "css/declarations.h"
#include "css/object_list.h"
#include "css/properties.h"
#include "css/rule.h"
#include "css/selectors.h"

namespace telvo::css {

class ModelFactory {
  public:
    static const ModelFactory& instance();

    // Takes over both lists when both are given: the rule receives their elements in order and
    // the list objects are deleted, leaving the arguments null. When either is null the rule
    // starts empty and neither argument is touched.
    std::unique_ptr<Rule> newRule(std::unique_ptr<SelectorList>&& selectors,
                                  std::unique_ptr<DeclarationList>&& declarations) const;

    // An empty list; ObjectList<Selector> serves as a SelectorList, ObjectList<Declaration> as a
    // DeclarationList.
    template <class T, Ownership O = Ownership::owning>
    std::unique_ptr<ObjectList<T, O>> newList() const {
        return std::make_unique<ObjectList<T, O>>();
    }

    std::unique_ptr<SimpleSelector> newSimpleSelector(std::string_view name) const;
    // A null name gives the empty name.
    std::unique_ptr<SimpleSelector> newSimpleSelector(const char* name) const;
    std::unique_ptr<WildcardSelector> newWildcardSelector() const;
    std::unique_ptr<DotSelector> newDotSelector(std::string_view element,
                                                std::string_view className) const;
    std::unique_ptr<HashSelector> newHashSelector(std::string_view element,
                                                  std::string_view id) const;

    // A ColorDecl for background-color and color, a DisplayDecl for display, a plain
    // Declaration for every other id (0 included). One enclosing pair of quote characters, double
    // or single and not necessarily alike, is removed from the stored copy of the value.
    std::unique_ptr<Declaration> newDeclaration(PropertyId id, std::string_view value) const;
    // A null value gives no declaration.
    std::unique_ptr<Declaration> newDeclaration(PropertyId id, const char* value) const;

  private:
    ModelFactory() = default;
};

}  // namespace telvo::css
