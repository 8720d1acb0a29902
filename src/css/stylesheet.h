// A parsed or generated style sheet: its rules in the order they were added, and the merged
// declarations cached per style name. Its destruction deletes the rules from the last to the
// first, then the cached sets, then the memory of the objects made by its factory.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

#include "base/kept_memory.h"
#include "base/name_table.h"
#include "css/declarations.h"
#include "css/model_arena.h"
#include "css/model_factory.h"
#include "css/object_list.h"
#include "css/property_set.h"
#include "css/rule.h"

namespace telvo::css {

// The rules that hold a selector of one name, in sheet order, each once: a chain through the
// sheet's name index. Valid while the sheet lives; a chain that is walked after more rules were
// indexed shows those too.
class RuleChain {
  public:
    struct Link {
        std::uint32_t rule;  // position in the sheet's rules
        std::uint32_t next;  // position of the next link plus one; 0 ends the chain
    };
    using Links = std::vector<Link, base::KeptAllocator<Link>>;

    class iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = const Rule*;
        using difference_type = std::ptrdiff_t;
        using pointer = const Rule* const*;
        using reference = const Rule*;

        iterator() = default;
        iterator(const ObjectList<Rule>* rules, const Links* links, std::uint32_t at)
            : rules_(rules), links_(links), at_(at) {}
        const Rule* operator*() const { return &(*rules_)[link().rule]; }
        iterator& operator++() {
            at_ = link().next;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator& other) const { return at_ == other.at_; }

      private:
        const Link& link() const { return (*links_)[at_ - 1]; }

        const ObjectList<Rule>* rules_ = nullptr;
        const Links* links_ = nullptr;
        std::uint32_t at_ = 0;
    };

    RuleChain() = default;
    RuleChain(const ObjectList<Rule>* rules, const Links* links, std::uint32_t first)
        : rules_(rules), links_(links), first_(first) {}
    iterator begin() const { return {rules_, links_, first_}; }
    iterator end() const { return {rules_, links_, 0}; }
    bool empty() const noexcept { return first_ == 0; }
    // The same rules in the same order; chains of one sheet that start at the same link are.
    bool operator==(const RuleChain& other) const {
        if (first_ == other.first_ && links_ == other.links_) {
            return true;
        }
        return std::ranges::equal(*this, other);
    }

  private:
    const ObjectList<Rule>* rules_ = nullptr;
    const Links* links_ = nullptr;
    std::uint32_t first_ = 0;
};

class Stylesheet {
  public:
    Stylesheet() = default;
    Stylesheet(const Stylesheet&) = delete;
    Stylesheet& operator=(const Stylesheet&) = delete;
    virtual ~Stylesheet() = default;

    // Makes objects in the sheet's own memory, which lasts as long as the sheet: what it makes
    // must not outlive the sheet.
    ModelFactory factory() noexcept { return ModelFactory(&arena_); }

    // The sheet owns the rule from here on; a null rule is ignored.
    void addRule(std::unique_ptr<Rule> rule);
    bool isEmpty() const noexcept { return rules_.empty(); }
    const ObjectList<Rule>& rules() const noexcept { return rules_; }

    // The declarations of every rule with a selector named exactly `name`, merged in sheet
    // order. Built on the first query for the name and kept: later rules are not reflected.
    const PropertySet& lookupStyle(std::string_view name);
    // The declarations of the rules merged in sheet order into a set of the caller's, which is
    // cleared first and then holds views of the rules' values: nothing is cached.
    static void mergeStyle(RuleChain rules, PropertySet& into);
    // The same declarations unmerged, in sheet order; they stay owned by their rules.
    std::unique_ptr<BorrowedDeclarationList> collectDeclarations(std::string_view name);

    // The rules that hold a selector of the name, in sheet order, each once. The name index
    // takes in the rules added since the last query first.
    RuleChain rulesNamed(std::string_view name);
    // rulesNamed for the name of one of the sheet's selectors; for the first selector of a
    // name, with no lookup.
    RuleChain rulesOf(const Selector& selector) {
        indexNewRules();
        if (selector.nameChain_ != 0 && selector.nameChain_ != Selector::repeatedName) {
            return {&rules_, &links_, selector.nameChain_};
        }
        return rulesNamed(selector.name());
    }
    // Whether an earlier selector of the sheet, in the same rule or an earlier one, has the name
    // of `selector`; false for a selector of no rule of the sheet. The name index takes in the
    // rules added since the last query first.
    bool repeatsEarlierName(const Selector& selector) {
        indexNewRules();
        return selector.repeatsName();
    }

  private:
    void indexNewRules() {
        if (indexedRules_ < rules_.size()) {
            indexRules();
        }
    }
    // Takes the rules added since the last query into the name index.
    void indexRules();

    // The most names the index makes room for ahead of them: a table of 2^19 slots, 16 MiB, for
    // the few sheets that hold more selectors, whose names mostly come again.
    static constexpr std::size_t namesReservedBound = 262144;

    struct Chain {
        std::uint32_t first = 0;  // link positions plus one
        std::uint32_t last = 0;
    };
    using RuleIndex = base::NameTable<Chain>;

    // Declared first so that it goes last.
    ModelArena arena_;
    // Keyed by the style name, compared byte for byte; the keys are the sets' own names.
    // Declared before the rules so that it is destroyed after them.
    base::NameTable<std::unique_ptr<PropertySet>> styleCache_;
    ObjectList<Rule> rules_{&arena_, base::keptMemoryResource()};
    // Selector name to its chain of rules, built from the rules added so far; the keys are the
    // selectors' own names.
    RuleIndex ruleIndex_;
    RuleChain::Links links_;
    std::size_t indexedRules_ = 0;
    // The name found by the last query, a key of the index, and its first link: an observer of
    // the record step asks for the same name many times in a row.
    std::string_view lastName_;
    std::uint32_t lastFirst_ = 0;
};

}  // namespace telvo::css
