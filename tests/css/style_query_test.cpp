#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "css/model_factory.h"
#include "css/stylesheet.h"

namespace telvo::css {
namespace {

using Pairs = std::initializer_list<std::pair<PropertyId, const char*>>;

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
    EXPECT_EQ(sheet.collectDeclarations("h2 .note")->size(), 1u);
    EXPECT_EQ(sheet.lookupStyle("p").size(), 0u);
    EXPECT_EQ(sheet.lookupStyle("*").valueText(prop::color), "gray");
    EXPECT_TRUE(sheet.collectDeclarations("nothing")->empty());
}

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
