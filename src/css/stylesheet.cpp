#include "css/stylesheet.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "css/model_factory.h"

namespace telvo::css {

void Stylesheet::addRule(std::unique_ptr<Rule> rule) {
    rules_.append(std::move(rule));
}

void Stylesheet::indexRules() {
    std::size_t selectors = 0;
    for (std::size_t i = indexedRules_; i < rules_.size(); ++i) {
        selectors += rules_[i].selectors().size();
    }
    // Link and rule positions are 32 bits with room for the "plus one" and for a selector's
    // mark of a repeated name.
    if (links_.size() + selectors >= std::numeric_limits<std::uint32_t>::max() ||
        rules_.size() >= std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("rule index");
    }
    links_.reserve(links_.size() + selectors);
    // Most selectors of a sheet have a name of their own, so the index is made ready for them
    // at once instead of growing through every size; up to a bound, since in a sheet made of
    // repeated copies most names come again.
    ruleIndex_.reserve(std::min(ruleIndex_.size() + selectors, namesReservedBound));
    // The slots of a large index are read at random, one a name, and most names are new: each
    // name's slot is asked for `ahead` names before the name goes in, so that the loads overlap.
    struct Pending {
        Selector* selector;
        std::string_view name;
        std::uint64_t hash;
        std::uint32_t rule;
    };
    constexpr std::size_t ahead = 16;
    std::array<Pending, ahead> pending{};
    std::size_t rule = indexedRules_;
    std::size_t nextSelector = 0;
    for (std::size_t n = 0; n < selectors + ahead; ++n) {
        Pending& slot = pending[n % ahead];
        if (n >= ahead) {
            const auto [found, inserted] = ruleIndex_.insertHashed(
                slot.name, slot.hash, [](std::string_view key) { return key; });
            Chain& chain = *found;
            if (chain.last != 0 && links_[chain.last - 1].rule == slot.rule) {
                slot.selector->nameChain_ = Selector::repeatedName;
            } else {
                links_.push_back({slot.rule, 0});
                const auto link = static_cast<std::uint32_t>(links_.size());
                if (chain.last == 0) {
                    chain.first = link;
                } else {
                    links_[chain.last - 1].next = link;
                }
                chain.last = link;
                slot.selector->nameChain_ = inserted ? link : Selector::repeatedName;
            }
        }
        if (n < selectors) {
            while (nextSelector == rules_[rule].selectors().size()) {
                ++rule;
                nextSelector = 0;
            }
            Selector& selector = rules_[rule].selectors()[nextSelector++];
            const std::string_view name = selector.name();
            const std::uint64_t hash = RuleIndex::hashOf(name);
            ruleIndex_.prefetch(hash);
            // Field by field: a temporary copied whole is read back in sixteen-byte words
            // from the eight-byte stores that made it, which the processor cannot forward.
            slot.selector = &selector;
            slot.name = name;
            slot.hash = hash;
            slot.rule = static_cast<std::uint32_t>(rule);
        }
    }
    indexedRules_ = rules_.size();
}

RuleChain Stylesheet::rulesNamed(std::string_view name) {
    indexNewRules();
    // A chain's first link stays what it was when the name came in.
    if (lastFirst_ == 0 || name != lastName_) {
        const auto [key, found] = ruleIndex_.findEntry(name);
        if (found == nullptr) {
            return {};
        }
        lastName_ = key;
        lastFirst_ = found->first;
    }
    return {&rules_, &links_, lastFirst_};
}

void Stylesheet::mergeStyle(RuleChain rules, PropertySet& into) {
    into.clear();
    for (const Rule* rule : rules) {
        for (const auto& declaration : rule->declarations()) {
            into.addView(declaration->propertyId(), declaration->value());
        }
    }
}

const PropertySet& Stylesheet::lookupStyle(std::string_view name) {
    if (const auto* cached = styleCache_.find(name); cached != nullptr) {
        return **cached;
    }
    auto set = std::make_unique<PropertySet>(std::string(name));
    for (const Rule* rule : rulesNamed(name)) {
        for (const auto& declaration : rule->declarations()) {
            set->add(declaration->toEntry());
        }
    }
    const PropertySet& stored = *set;
    *styleCache_.insert(stored.name()).first = std::move(set);
    return stored;
}

std::unique_ptr<BorrowedDeclarationList> Stylesheet::collectDeclarations(std::string_view name) {
    auto list = ModelFactory::instance().newList<const Declaration, Ownership::borrowing>();
    for (const Rule* rule : rulesNamed(name)) {
        for (const auto& declaration : rule->declarations()) {
            list->append(declaration.get());
        }
    }
    return list;
}

}  // namespace telvo::css
