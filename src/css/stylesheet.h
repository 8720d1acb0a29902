// A parsed or generated style sheet: its rules in the order they were added, and the merged
// declarations cached per style name. Its destruction deletes the rules from the last to the
// first, then the cached sets.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "css/declarations.h"
#include "css/object_list.h"
#include "css/property_set.h"
#include "css/rule.h"

namespace telvo::css {

class Stylesheet {
  public:
    Stylesheet() = default;
    Stylesheet(const Stylesheet&) = delete;
    Stylesheet& operator=(const Stylesheet&) = delete;
    virtual ~Stylesheet() = default;

    // The sheet owns the rule from here on; a null rule is ignored.
    void addRule(std::unique_ptr<Rule> rule);
    bool isEmpty() const noexcept { return rules_.empty(); }
    const ObjectList<Rule>& rules() const noexcept { return rules_; }

    // The declarations of every rule with a selector named exactly `name`, merged in sheet
    // order. Built on the first query for the name and kept: later rules are not reflected.
    const PropertySet& lookupStyle(std::string_view name);
    // The same declarations unmerged, in sheet order; they stay owned by their rules.
    std::unique_ptr<BorrowedDeclarationList> collectDeclarations(std::string_view name);

  private:
    // The rules that hold a selector of the name, in sheet order, each once.
    const std::vector<const Rule*>& rulesNamed(std::string_view name);

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept {
            return std::hash<std::string_view>{}(name);
        }
    };

    // Keyed by the style name, compared byte for byte. Declared before the rules so that it is
    // destroyed after them.
    std::unordered_map<std::string, std::unique_ptr<PropertySet>, NameHash, std::equal_to<>>
        styleCache_;
    ObjectList<Rule> rules_;
    // Selector name to rules, built on the first query from the rules added so far.
    std::unordered_map<std::string, std::vector<const Rule*>, NameHash, std::equal_to<>> ruleIndex_;
    std::size_t indexedRules_ = 0;
};

}  // namespace telvo::css
