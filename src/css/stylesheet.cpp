#include "css/stylesheet.h"

#include "css/model_factory.h"

namespace telvo::css {

void Stylesheet::addRule(std::unique_ptr<Rule> rule) {
    rules_.append(std::move(rule));
}

const std::vector<const Rule*>& Stylesheet::rulesNamed(std::string_view name) {
    if (indexedRules_ == 0) {
        ruleIndex_.reserve(rules_.size());
        styleCache_.reserve(rules_.size());
    }
    for (; indexedRules_ < rules_.size(); ++indexedRules_) {
        const Rule& rule = rules_[indexedRules_];
        for (const auto& selector : rule.selectors()) {
            auto& named = ruleIndex_[selector->name()];
            if (named.empty() || named.back() != &rule) {
                named.push_back(&rule);
            }
        }
    }
    static const std::vector<const Rule*> none;
    const auto found = ruleIndex_.find(name);
    return found == ruleIndex_.end() ? none : found->second;
}

const PropertySet& Stylesheet::lookupStyle(std::string_view name) {
    if (const auto cached = styleCache_.find(name); cached != styleCache_.end()) {
        return *cached->second;
    }
    auto set = std::make_unique<PropertySet>(std::string(name));
    for (const Rule* rule : rulesNamed(name)) {
        for (const auto& declaration : rule->declarations()) {
            set->add(declaration->toEntry());
        }
    }
    return *styleCache_.emplace(std::string(name), std::move(set)).first->second;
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
