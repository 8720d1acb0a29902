/*
 * Checks how a sheet finds its rules by selector name and merges their declarations into property
 * sets. The tests build sheets in memory through addRule or the model factory, with no CSS source
 * to parse, and then put several kinds of question to the same sheet: the merged set, the unmerged
 * list of declarations, the chain of rules for a name. The order of calls matters, because a
 * merged set is kept as it was at its first lookup, while chains and collected lists take in rules
 * added later. Further tests fill a PropertySet directly, without a sheet.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "css/model_factory.h"
#include "css/property_set.h"
#include "css/stylesheet.h"

namespace telvo::css {
namespace {

using Pairs = std::initializer_list<std::pair<PropertyId, const char*>>;

// Appends one rule to the sheet. A name given twice becomes two selectors of the same rule, and an
// empty `declarations` still gives a rule that is found by its names.
void addRule(Stylesheet& sheet, std::initializer_list<const char*> selectors, Pairs declarations) {
    const ModelFactory& factory = ModelFactory::instance();
    auto selectorList = factory.newList<Selector>();
    for (const char* name : selectors) {
        selectorList->append(factory.newSimpleSelector(std::string_view(name)));
    }
    auto declarationList = factory.newList<Declaration>();
    for (const auto& [id, value] : declarations) {
        declarationList->append(factory.newDeclaration(id, std::string_view(value)));
    }
    sheet.addRule(factory.newRule(std::move(selectorList), std::move(declarationList)));
}

// The merged set has one entry per property, so three declarations give size 2 with blue in place
// of red. The collected list drops nothing and keeps sheet order: red, blue, 12pt.
TEST(StyleQueries, LaterDeclarationsReplaceEarlierOnes) {
    Stylesheet sheet;
    addRule(sheet, {"p"}, {{prop::color, "red"}});
    addRule(sheet, {"p"}, {{prop::color, "blue"}, {prop::fontSize, "12pt"}});
    const PropertySet& set = sheet.lookupStyle("p");
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(set.valueText(prop::color), "blue");
    EXPECT_EQ(set.valueText(prop::fontSize), "12pt");
    const auto list = sheet.collectDeclarations("p");
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0].value(), "red");
    EXPECT_EQ((*list)[1].value(), "blue");
    EXPECT_EQ((*list)[2].value(), "12pt");
}

// The whole selector text is the key. "H1" does not find "h1", and "*" is a name like the others,
// so its gray never reaches "p".
TEST(StyleQueries, RulesMatchByExactSelectorText) {
    Stylesheet sheet;
    addRule(sheet, {"h1", "h2"}, {{prop::color, "red"}});
    addRule(sheet, {"h2"}, {{prop::color, "green"}});
    addRule(sheet, {"h2 .note", "h2 .note"}, {{prop::color, "navy"}});
    addRule(sheet, {"*"}, {{prop::color, "gray"}});
    EXPECT_EQ(sheet.lookupStyle("h1").valueText(prop::color), "red");
    EXPECT_EQ(sheet.lookupStyle("h2").valueText(prop::color), "green");
    EXPECT_EQ(sheet.lookupStyle("H1").size(), 0u);
    EXPECT_EQ(sheet.lookupStyle("h2 .note").valueText(prop::color), "navy");
    // The rule holds "h2 .note" twice, yet its single declaration is collected once: a rule counts
    // once per name, not once per selector.
    EXPECT_EQ(sheet.collectDeclarations("h2 .note")->size(), 1u);
    EXPECT_EQ(sheet.lookupStyle("p").size(), 0u);
    EXPECT_EQ(sheet.lookupStyle("*").valueText(prop::color), "gray");
    EXPECT_TRUE(sheet.collectDeclarations("nothing")->empty());
}

// A name's set is built at its first lookup and the same object is returned afterwards. The blue
// rule comes too late for it, so rules that should count must be added before the first lookup of
// their name.
TEST(StyleQueries, SetsAreCachedAsFirstBuilt) {
    Stylesheet sheet;
    addRule(sheet, {"p"}, {{prop::color, "red"}});
    const PropertySet& first = sheet.lookupStyle("p");
    addRule(sheet, {"p"}, {{prop::color, "blue"}});
    EXPECT_EQ(&sheet.lookupStyle("p"), &first);
    EXPECT_EQ(first.valueText(prop::color), "red");
    // The unmerged walk sees the sheet as it is now.
    EXPECT_EQ(sheet.collectDeclarations("p")->size(), 2u);
}

// The record step merges every style into one set, cleared in between: nothing of an earlier
// style may show through, an empty value counts as given, and a later value replaces an earlier.
TEST(StyleQueries, AReusedSetHoldsTheLastStyleAlone) {
    PropertySet set("");
    set.addView(prop::color, "red");
    set.addView(prop::marginTop, "1pt");
    set.addView(prop::color, "blue");
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(set.value(prop::color), "blue");
    set.clear();
    EXPECT_EQ(set.size(), 0u);
    EXPECT_FALSE(set.has(prop::color));
    EXPECT_EQ(set.value(prop::color), "");
    EXPECT_EQ(set.value(prop::marginTop), "");
    EXPECT_FALSE(set.hasAny(PropertyMask{prop::color, prop::marginTop}));
    // A property that is not set still gives a declaration to dereference; its id 0 marks it as
    // missing.
    EXPECT_EQ(set.find(prop::marginTop)->propertyId(), PropertyId{0});

    set.addView(prop::paddingLeft, "");
    // An id past the known properties is ignored, so the size of 1 below comes from padding-left
    // alone, whose value is empty.
    set.addView(PropertyId{propertyCount + 1}, "ignored");
    EXPECT_EQ(set.size(), 1u);
    EXPECT_TRUE(set.has(prop::paddingLeft));
    // One property of the mask is enough: padding-left is set, color is not.
    EXPECT_TRUE(set.hasAny(PropertyMask{prop::color, prop::paddingLeft}));
    EXPECT_FALSE(set.hasAny(PropertyMask{prop::color, prop::marginTop}));
    EXPECT_EQ(set.value(prop::color), "");

    set.add({prop::color, "green"});
    // Clearing with an argument also renames the set, so one object can serve style after style.
    set.clear("next");
    EXPECT_EQ(set.name(), "next");
    EXPECT_EQ(set.size(), 0u);
    EXPECT_FALSE(set.has(prop::paddingLeft));
    set.add({prop::color, "navy"});
    EXPECT_EQ(set.value(prop::color), "navy");
}

// Each name's chain holds its rules in sheet order, each once, whatever was asked before: a
// name asked for before any rule had it, the same name twice in a row, another name between.
TEST(StyleQueries, RuleChainsFollowTheSheetAsItGrows) {
    Stylesheet sheet;
    addRule(sheet, {"p"}, {{prop::color, "red"}});
    // Asking before the rule exists must not settle "h1" as empty; the rule added next has to show
    // up in its chain.
    EXPECT_TRUE(sheet.rulesNamed("h1").empty());
    addRule(sheet, {"h1", "p", "h1"}, {{prop::color, "blue"}});
    addRule(sheet, {"p"}, {{prop::color, "green"}});
    // Turns a chain into indexes of the sheet's rules by comparing addresses, so that order and
    // duplicates show as plain numbers.
    const auto positions = [&](std::string_view name) {
        std::vector<std::size_t> found;
        for (const Rule* rule : sheet.rulesNamed(name)) {
            for (std::size_t i = 0; i < sheet.rules().size(); ++i) {
                if (&sheet.rules()[i] == rule) {
                    found.push_back(i);
                }
            }
        }
        return found;
    };
    using Positions = std::vector<std::size_t>;
    EXPECT_EQ(positions("h1"), (Positions{1}));
    EXPECT_EQ(positions("h1"), (Positions{1}));
    EXPECT_EQ(positions("p"), (Positions{0, 1, 2}));
    EXPECT_EQ(positions("p"), (Positions{0, 1, 2}));
    EXPECT_EQ(positions("h1"), (Positions{1}));
    EXPECT_TRUE(positions("h2").empty());
    // A chain walked after more rules were indexed (by any query) shows them too; its iterators
    // outlive the chain.
    const RuleChain chain = sheet.rulesNamed("h1");
    addRule(sheet, {"h1"}, {});
    // This query for another name is what takes the new rule into the index, after `chain` was
    // obtained.
    EXPECT_TRUE(sheet.rulesNamed("h3").empty());
    // The copied chain is gone at the end of this statement, and the iterator is still advanced
    // and read afterwards.
    RuleChain::iterator second = RuleChain(chain).begin();
    ++second;
    ASSERT_NE(second, chain.end());
    EXPECT_EQ(*second, &sheet.rules()[3]);
    EXPECT_EQ(positions("h1"), (Positions{1, 3}));

    // Asked through any of its selectors, first of its name or not, a name gives the same chain.
    for (const auto& rule : sheet.rules()) {
        for (const auto& selector : rule->selectors()) {
            EXPECT_EQ(sheet.rulesOf(*selector).begin(), sheet.rulesNamed(selector->name()).begin())
                << selector->name();
        }
    }
    // Rule 1 holds "h1", "p", "h1". The first is new to the sheet, "p" was already in rule 0, and
    // the last repeats a name of its own rule.
    EXPECT_FALSE(sheet.repeatsEarlierName(sheet.rules()[1].selectors()[0]));
    EXPECT_TRUE(sheet.repeatsEarlierName(sheet.rules()[1].selectors()[1]));
    EXPECT_TRUE(sheet.repeatsEarlierName(sheet.rules()[1].selectors()[2]));
}

// Taken in many at a time, among rules without selectors and names that come again within a
// rule and across rules, every name gets the rules that hold it, in order, each once.
TEST(StyleQueries, ChainsOfManyRulesAreThoseOfTheSheet) {
    Stylesheet sheet;
    const ModelFactory& factory = ModelFactory::instance();
    const std::vector<std::string> names = {"a", "b", "c", "d", "e", "f", "g"};
    for (std::size_t i = 0; i < 60; ++i) {
        auto selectorList = factory.newList<Selector>();
        // Gives 0 to 3 selectors, so every fourth rule has none. For i = 7 the indexes are 21, 26
        // and 31 modulo 7, which are "a", "f" and "d".
        for (std::size_t k = 0; k < i % 4; ++k) {
            selectorList->append(factory.newSimpleSelector(names[(i * 3 + k * 5) % names.size()]));
        }
        // Repeats the first name within the rule: rule 9 holds "g" twice. Rules 0 and 36 have no
        // selector to repeat, hence the check for an empty list.
        if (i % 9 == 0 && !selectorList->empty()) {
            selectorList->append(factory.newSimpleSelector((*selectorList)[0].name()));
        }
        sheet.addRule(factory.newRule(std::move(selectorList), factory.newList<Declaration>()));
    }
    for (const std::string& name : names) {
        // The expected chain comes from a plain walk over all rules, independent of the index
        // under test.
        std::vector<const Rule*> expected;
        for (const auto& rule : sheet.rules()) {
            if (std::ranges::any_of(rule->selectors(), [&](const auto& selector) {
                    return selector->name() == name;
                })) {
                expected.push_back(rule.get());
            }
        }
        const RuleChain chain = sheet.rulesNamed(name);
        EXPECT_EQ(std::vector<const Rule*>(chain.begin(), chain.end()), expected) << name;
    }
    std::vector<std::string_view> seen;
    for (const auto& rule : sheet.rules()) {
        for (const auto& selector : rule->selectors()) {
            // Searched before the name is added to `seen`; the other way round each selector would
            // find itself.
            const bool repeated = std::ranges::find(seen, selector->name()) != seen.end();
            EXPECT_EQ(sheet.repeatsEarlierName(*selector), repeated) << selector->name();
            seen.push_back(selector->name());
        }
    }
}

// Even for color the result is no ColorDecl, so callers cannot rely on the derived type. For a
// missing property they must test the id, not the pointer.
TEST(PropertySet, FindGivesAPlainDeclarationOrAnEmptyOne) {
    PropertySet set("p");
    set.add({prop::color, "red"});
    const auto found = set.find(prop::color);
    EXPECT_EQ(found->propertyId(), prop::color);
    EXPECT_EQ(found->value(), "red");
    EXPECT_EQ(dynamic_cast<const ColorDecl*>(found.get()), nullptr);
    const auto missing = set.find(prop::display);
    EXPECT_EQ(missing->propertyId(), 0);
    EXPECT_EQ(missing->value(), "");
    EXPECT_EQ(set.valueText(prop::display), "");
}

}  // namespace
}  // namespace telvo::css
