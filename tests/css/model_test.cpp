/*
 * Exercises the objects of the style model: declarations, selectors, rules, the lists that hold
 * them and the stylesheet that owns the rules. Objects come mostly from a factory, which works
 * either on the heap or in an arena, and the tests check what it stores and which class it picks.
 * The later tests follow ownership from list to rule to sheet. For that, traced subclasses write a
 * line to a shared log when they are destroyed, so the expected logs fix both the order of
 * destruction and that each object dies once. Whatever owns or lends memory has to outlive its
 * users, which decides the order of many declarations and resets here.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <thread>
#include <typeinfo>
#include <utility>
#include <vector>

#include "css/declarations.h"
#include "css/model_factory.h"
#include "css/properties.h"
#include "css/rule.h"
#include "css/selectors.h"
#include "css/stylesheet.h"

namespace telvo::css {
namespace {

const ModelFactory& factory() {
    return ModelFactory::instance();
}

// Callers on several threads at once get the same factory, and it makes its objects on the heap.
TEST(ModelFactory, IsOneSharedInstance) {
    // Each thread writes to a slot of its own, so the array needs no lock.
    std::array<const ModelFactory*, 4> seen{};
    {
        // The block matters: a jthread joins in its destructor, so when the vector goes out of
        // scope all four slots are written. Reading `seen` before that would be a data race.
        std::vector<std::jthread> callers;
        for (const ModelFactory*& slot : seen) {
            // `slot` is itself a reference to an array element, so the capture refers to that
            // element and stays good after the loop moves on.
            callers.emplace_back([&slot] { slot = &ModelFactory::instance(); });
        }
    }
    for (const ModelFactory* got : seen) {
        EXPECT_EQ(got, &ModelFactory::instance());
    }
    EXPECT_EQ(ModelFactory::instance().arena(), nullptr);
}

// `value` is the text given to the factory and `stored` is what the declaration must hold
// afterwards.
struct QuoteCase {
    const char* value;
    const char* stored;
};

class DeclarationQuotes : public testing::TestWithParam<QuoteCase> {};

TEST_P(DeclarationQuotes, OneEnclosingPairIsRemoved) {
    auto decl = factory().newDeclaration(prop::fontFamily, GetParam().value);
    ASSERT_NE(decl, nullptr);
    EXPECT_EQ(decl->value(), GetParam().stored);
}

// A quote at each end is removed once, and the two need not be the same kind. A lone quote counts
// as both ends and leaves nothing. The inside is not looked at: "'a', 'b'" loses its first and
// last byte and becomes "a', 'b". With a quote at one end only, as in "\"Times", the text stays
// whole, and spaces are kept.
INSTANTIATE_TEST_SUITE_P(
    Values, DeclarationQuotes,
    testing::Values(QuoteCase{"'Arial'", "Arial"}, QuoteCase{"\"Arial\"", "Arial"},
                    QuoteCase{"\"Arial'", "Arial"}, QuoteCase{"\"", ""}, QuoteCase{"'", ""},
                    QuoteCase{"''", ""}, QuoteCase{"\"Times", "\"Times"},
                    QuoteCase{"Times'", "Times'"}, QuoteCase{"a 'b' c", "a 'b' c"},
                    QuoteCase{"'a', 'b'", "a', 'b"}, QuoteCase{"\"\"x\"\"", "\"x\""},
                    QuoteCase{"", ""}, QuoteCase{"Red ", "Red "}));

TEST(NewDeclaration, CallersTextIsNotChanged) {
    const std::string value = "'Arial'";
    auto decl = factory().newDeclaration(prop::fontFamily, value);
    EXPECT_EQ(value, "'Arial'");
    EXPECT_EQ(decl->value(), "Arial");
}

// The type is held by reference because a type_info cannot be copied. What typeid yields lives
// until the program ends, so the reference stays good.
struct ClassCase {
    PropertyId id;
    const std::type_info& type;
};

class DeclarationClass : public testing::TestWithParam<ClassCase> {};

TEST_P(DeclarationClass, IsChosenByPropertyId) {
    auto decl = factory().newDeclaration(GetParam().id, "x");
    ASSERT_NE(decl, nullptr);
    // Applied to a reference to a polymorphic object, typeid gives the class it was made as. The
    // check is therefore for the exact class, and a ColorDecl would not pass as a plain
    // Declaration.
    const Declaration& made = *decl;
    EXPECT_EQ(typeid(made), GetParam().type);
    EXPECT_EQ(decl->propertyId(), GetParam().id);
}

// The ids are written as plain numbers, so renumbering the properties means revisiting these rows.
// Id 0 still yields an object, of the base class.
INSTANTIATE_TEST_SUITE_P(
    Ids, DeclarationClass,
    testing::Values(ClassCase{2, typeid(ColorDecl)}, ClassCase{24, typeid(ColorDecl)},
                    ClassCase{30, typeid(DisplayDecl)}, ClassCase{33, typeid(Declaration)},
                    ClassCase{0, typeid(Declaration)}, ClassCase{8, typeid(Declaration)},
                    ClassCase{102, typeid(Declaration)}));

// A null value means there is no declaration at all, while an empty text is a value like any
// other. Callers have to be ready for the null result.
TEST(NewDeclaration, NullValueGivesNoneAndEmptyValueGivesOne) {
    EXPECT_EQ(factory().newDeclaration(prop::color, nullptr), nullptr);
    auto empty = factory().newDeclaration(prop::color, "");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->value(), "");
}

TEST(Declaration, EqualsNeedsSameIdAndExactlyTheSameValue) {
    auto red = factory().newDeclaration(prop::color, "red");
    // The temporary declaration lives until the end of the full expression, so the raw pointer is
    // good for the length of the call.
    EXPECT_TRUE(red->equals(factory().newDeclaration(prop::color, "red").get()));
    // The class is not compared, only id and text.
    const Declaration plain(prop::color, "red");
    EXPECT_TRUE(red->equals(&plain));
    EXPECT_FALSE(red->equals(factory().newDeclaration(prop::color, "Red").get()));
    EXPECT_FALSE(red->equals(factory().newDeclaration(prop::color, "red ").get()));
    EXPECT_FALSE(red->equals(factory().newDeclaration(prop::backgroundColor, "red").get()));
    EXPECT_FALSE(red->equals(nullptr));
}

// The two Latin-1 bytes below, 0xC4 and 0xE4, differ in the 0x20 bit alone, just as "A" and "a"
// do. A comparison that ignored that bit in every byte would wrongly take them as equal.
TEST(Declaration, ValueIsIgnoresOnlyAsciiLetterCase) {
    const Declaration decl(prop::display, "Table-Cell");
    EXPECT_TRUE(decl.valueIs("table-cell"));
    EXPECT_TRUE(decl.valueIs("TABLE-CELL"));
    EXPECT_FALSE(decl.valueIs("table-cel"));
    EXPECT_FALSE(decl.valueIs("table-cell "));
    // Latin-1 capital and small A with diaeresis are different bytes outside ASCII.
    EXPECT_FALSE(Declaration(prop::content, "\xC4").valueIs("\xE4"));
    EXPECT_TRUE(Declaration(prop::content, "").valueIs(""));
}

TEST(Declaration, EntriesAreDetachedCopies) {
    auto decl = factory().newDeclaration(prop::fontSize, "12pt");
    const PropertyEntry entry = decl->toEntry();
    // Changes both id and value after the entry was taken. The entry must still hold the old pair,
    // so that assigning it back further down restores the declaration completely.
    decl->set(prop::color, "blue");
    EXPECT_EQ(entry.id, prop::fontSize);
    EXPECT_EQ(entry.value, "12pt");
    EXPECT_EQ(decl->propertyId(), prop::color);
    EXPECT_EQ(decl->value(), "blue");

    decl->assignEntry(entry);
    EXPECT_EQ(decl->propertyId(), prop::fontSize);
    EXPECT_EQ(decl->value(), "12pt");
}

// Owns its selector and so can be moved but not copied, which is why the cases sit in a local
// array and not in testing::Values.
struct SelectorCase {
    std::unique_ptr<SimpleSelector> selector;
    const char* name;
    SelectorKind kind;
};

TEST(Selectors, NamesAndKinds) {
    // The full name is the parts joined as given, without trimming: "h2 " and "note" make "h2
    // .note", space included. A null name becomes an empty one.
    SelectorCase cases[] = {
        {factory().newSimpleSelector("h1"), "h1", SelectorKind::simple},
        {factory().newSimpleSelector(nullptr), "", SelectorKind::simple},
        {factory().newWildcardSelector(), "*", SelectorKind::wildcard},
        {factory().newDotSelector("", "note"), ".note", SelectorKind::dot},
        {factory().newDotSelector("h2 ", "note"), "h2 .note", SelectorKind::dot},
        {factory().newHashSelector("p", "x"), "p#x", SelectorKind::hash},
        {factory().newHashSelector("div > p", "x"), "div > p#x", SelectorKind::hash},
    };
    for (const SelectorCase& c : cases) {
        const Selector& selector = *c.selector;
        EXPECT_EQ(selector.name(), c.name);
        EXPECT_EQ(selector.kind(), c.kind) << c.name;
    }
    // The numbers themselves are pinned, so reordering the enumerators or inserting one between
    // them fails here.
    EXPECT_EQ(static_cast<int>(SelectorKind::selector), 0);
    EXPECT_EQ(static_cast<int>(SelectorKind::simple), 1);
    EXPECT_EQ(static_cast<int>(SelectorKind::wildcard), 2);
    EXPECT_EQ(static_cast<int>(SelectorKind::dot), 3);
    EXPECT_EQ(static_cast<int>(SelectorKind::hash), 4);
}

TEST(Selectors, PartsAreKeptBesideTheFullText) {
    auto dot = factory().newDotSelector("p", "note");
    EXPECT_EQ(dot->element(), "p");
    EXPECT_EQ(dot->className(), "note");
    // The qualified call skips virtual dispatch and returns the element part alone, while a plain
    // `name()` on the same object gives "p.note".
    EXPECT_EQ(dot->SimpleSelector::name(), "p");
    auto hash = factory().newHashSelector("", "top");
    EXPECT_EQ(hash->element(), "");
    EXPECT_EQ(hash->id(), "top");
    EXPECT_EQ(hash->name(), "#top");
}

TEST(Selectors, MatchingComparesNamesExactly) {
    auto lower = factory().newSimpleSelector("p");
    auto upper = factory().newSimpleSelector("P");
    EXPECT_TRUE(lower->matches(factory().newSimpleSelector("p").get()));
    EXPECT_FALSE(lower->matches(upper.get()));
    EXPECT_FALSE(upper->matches(lower.get()));
    EXPECT_FALSE(lower->matches(nullptr));

    // Kinds play no part: only the texts count.
    auto dot = factory().newDotSelector("", "note");
    EXPECT_TRUE(dot->matches(factory().newSimpleSelector(".note").get()));
    EXPECT_TRUE(factory().newSimpleSelector(".note")->matches(dot.get()));
    EXPECT_FALSE(dot->matches(factory().newSimpleSelector("note").get()));
    EXPECT_FALSE(factory().newDotSelector("p", "note")->matches(lower.get()));

    // The wildcard gets no special treatment in matching: its text is "*", so it matches another
    // "*" and not "p". Code that wants it to stand for any element has to see to that itself.
    auto wildcard = factory().newWildcardSelector();
    EXPECT_TRUE(wildcard->matches(factory().newSimpleSelector("*").get()));
    EXPECT_FALSE(wildcard->matches(lower.get()));
}

TEST(Rule, MatchesWhenAnySelectorMatches) {
    auto selectors = factory().newList<Selector>();
    selectors->append(factory().newSimpleSelector("h1"));
    selectors->append(factory().newSimpleSelector("h2"));
    auto rule = factory().newRule(std::move(selectors), factory().newList<Declaration>());
    EXPECT_TRUE(rule->matches(factory().newSimpleSelector("h2").get()));
    EXPECT_FALSE(rule->matches(factory().newSimpleSelector("h3").get()));
    EXPECT_FALSE(rule->matches(nullptr));
    // A rule without selectors matches nothing, not even a selector whose name is empty.
    EXPECT_FALSE(Rule().matches(factory().newSimpleSelector("").get()));
}

TEST(ObjectList, KeepsOrderAndDropsNullElements) {
    auto list = factory().newList<Declaration>();
    list->append(factory().newDeclaration(prop::color, "red"));
    // A null value makes the factory return null, and the list drops that instead of storing a
    // gap. Hence two elements at the end and no null check in the loop.
    list->append(factory().newDeclaration(prop::color, nullptr));
    list->append(factory().newDeclaration(prop::color, "red"));
    ASSERT_EQ(list->size(), 2u);
    // Equal declarations are not merged: both stay, as separate objects.
    EXPECT_NE(&(*list)[0], &(*list)[1]);
    for (const auto& decl : *list) {
        EXPECT_EQ(decl->value(), "red");
    }
}

// Records the destruction of each traced object, in order.
using Log = std::vector<std::string>;

// Logs its name from its own destructor, while the base part that holds the name is still alive.
// The log is held by reference and must outlive the object.
class TracedSelector final : public SimpleSelector {
  public:
    TracedSelector(std::string name, Log& log) : SimpleSelector(std::move(name)), log_(log) {}
    ~TracedSelector() override { log_.push_back("selector " + std::string(name())); }

  private:
    Log& log_;
};

// The value is logged as it stands at destruction, so a test that changed it would see the new
// text. The property is fixed to color, since these tests tell declarations apart by value.
class TracedDeclaration final : public Declaration {
  public:
    TracedDeclaration(std::string value, Log& log)
        : Declaration(prop::color, std::move(value)), log_(log) {}
    ~TracedDeclaration() override { log_.push_back("declaration " + std::string(value())); }

  private:
    Log& log_;
};

// The log belongs to the fixture, so it outlives the local variables of a test body, whose
// destructors may still write to it. Each test gets a fresh fixture and starts with an empty log.
class ModelOwnership : public testing::Test {
  protected:
    // Elements are made on the heap in the order of the names, so a logged "selector b" before
    // "selector a" means deletion from the back.
    std::unique_ptr<SelectorList> selectors(std::initializer_list<const char*> names) {
        auto list = factory().newList<Selector>();
        for (const char* name : names) {
            list->append(std::make_unique<TracedSelector>(name, log));
        }
        return list;
    }

    std::unique_ptr<DeclarationList> declarations(std::initializer_list<const char*> values) {
        auto list = factory().newList<Declaration>();
        for (const char* value : values) {
            list->append(std::make_unique<TracedDeclaration>(value, log));
        }
        return list;
    }

    Log log;
};

TEST_F(ModelOwnership, NewRuleTakesOverTheElementsAndDeletesTheLists) {
    auto selectorList = selectors({"a", "b"});
    auto declarationList = declarations({"1", "2", "3"});
    // The addresses are remembered to show later that the rule holds the very same objects and not
    // copies.
    const Selector* firstSelector = &(*selectorList)[0];
    const Declaration* lastDeclaration = &(*declarationList)[2];

    auto rule = factory().newRule(std::move(selectorList), std::move(declarationList));
    EXPECT_EQ(selectorList, nullptr);
    EXPECT_EQ(declarationList, nullptr);
    EXPECT_TRUE(log.empty());
    ASSERT_EQ(rule->selectors().size(), 2u);
    ASSERT_EQ(rule->declarations().size(), 3u);
    EXPECT_EQ(&rule->selectors()[0], firstSelector);
    EXPECT_EQ(rule->selectors()[1].name(), "b");
    EXPECT_EQ(&rule->declarations()[2], lastDeclaration);
}

// std::move only permits the factory to take the list. With one of the two missing it takes
// neither, so the caller still owns the other list and its elements, and the rule comes out empty.
TEST_F(ModelOwnership, NewRuleWithAMissingListStartsEmptyAndLeavesTheOtherAlone) {
    auto selectorList = selectors({"a"});
    std::unique_ptr<DeclarationList> missing;
    auto rule = factory().newRule(std::move(selectorList), std::move(missing));
    EXPECT_TRUE(rule->selectors().empty());
    EXPECT_TRUE(rule->declarations().empty());
    ASSERT_NE(selectorList, nullptr);
    EXPECT_EQ((*selectorList)[0].name(), "a");
    EXPECT_TRUE(log.empty());
}

// The rule is destroyed at once by `reset`. Its declarations go before its selectors, and within
// each list the last element goes first.
TEST_F(ModelOwnership, RuleDeletesDeclarationsThenSelectorsEachFromTheLast) {
    factory().newRule(selectors({"a", "b"}), declarations({"1", "2"})).reset();
    EXPECT_EQ(log, (Log{"declaration 2", "declaration 1", "selector b", "selector a"}));
}

// In an arena the rule is carved with room for exactly the elements it takes; its lists grow
// beyond that as any list does.
TEST_F(ModelOwnership, RuleInAnArenaTakesTheElementsAndItsListsStillGrow) {
    // Declared first and so destroyed last, after the lists and rules whose memory comes from it.
    ModelArena arena;
    const ModelFactory inArena(&arena);
    // Makes the object in the arena but hands it over in an ordinary unique_ptr. Its destructor
    // still runs when the owner lets go, so it appears in the log like a heap object.
    const auto traced = [&](const char* name) {
        return std::unique_ptr<Selector>(new (arena) TracedSelector(name, log));
    };
    auto selectorList = inArena.newList<Selector>();
    selectorList->append(traced("a"));
    selectorList->append(traced("b"));
    auto declarationList = inArena.newList<Declaration>();
    declarationList->append(std::unique_ptr<Declaration>(new (arena) TracedDeclaration("1", log)));
    // Passed by reference, the lists are emptied but not given up, so `selectorList` can be filled
    // again below.
    auto rule = inArena.newRule(*selectorList, *declarationList);
    EXPECT_TRUE(selectorList->empty());
    EXPECT_TRUE(declarationList->empty());
    rule->selectors().append(traced("c"));
    rule->declarations().append(
        std::unique_ptr<Declaration>(new (arena) TracedDeclaration("2", log)));
    ASSERT_EQ(rule->selectors().size(), 3u);
    EXPECT_EQ(rule->selectors()[0].name(), "a");
    EXPECT_EQ(rule->selectors()[2].name(), "c");
    ASSERT_EQ(rule->declarations().size(), 2u);
    EXPECT_EQ(rule->declarations()[1].value(), "2");

    selectorList->append(traced("d"));
    auto like = inArena.newRuleLike(*selectorList, *rule);
    EXPECT_TRUE(selectorList->empty());
    ASSERT_EQ(like->selectors().size(), 1u);
    EXPECT_EQ(like->selectors()[0].name(), "d");
    // Both sides are read through const access, since asking a sharing rule for changeable
    // declarations would give it copies and the addresses would differ.
    EXPECT_EQ(&std::as_const(*like).declarations(), &std::as_const(*rule).declarations());
    // The borrowing rule goes first, because its declarations belong to `rule`. It adds just
    // "selector d" to the log, and the declarations follow when their owner is destroyed.
    like.reset();
    rule.reset();
    EXPECT_EQ(log, (Log{"selector d", "declaration 2", "declaration 1", "selector c", "selector b",
                        "selector a"}));
}

// A rule made like an earlier one shares its declarations, which the earlier rule keeps owning;
// asked for declarations to change, it gets copies of its own first.
TEST_F(ModelOwnership, RuleLikeAnEarlierOneSharesItsDeclarationsUntilChanged) {
    auto earlier = factory().newRule(selectors({"a"}), declarations({"1", "2"}));
    auto names = selectors({"b"});
    auto like = factory().newRuleLike(*names, *earlier);
    // The first call already took "b" out of `names`, so this rule has no selectors. That is why
    // "selector b" appears once in the log.
    auto copied = factory().newRuleLike(*names, *earlier);
    EXPECT_TRUE(names->empty());
    EXPECT_EQ(like->selectors()[0].name(), "b");
    const Rule& sharing = *like;
    EXPECT_TRUE(sharing.sharesDeclarations());
    EXPECT_EQ(&sharing.declarations(), &std::as_const(*earlier).declarations());

    // Non-const access is what ends the sharing: the rule makes its own copies here, before the
    // caller can change anything.
    DeclarationList& own = copied->declarations();
    EXPECT_FALSE(copied->sharesDeclarations());
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(&own[1], &std::as_const(*earlier).declarations()[1]);
    EXPECT_EQ(own[1].value(), "2");
    EXPECT_EQ(own[1].propertyId(), prop::color);
    own[1].set(prop::color, "3");
    EXPECT_EQ(std::as_const(*earlier).declarations()[1].value(), "2");

    // Deleting the copies logs nothing, though one now holds "3": they are not objects of the
    // traced class. The originals are logged only once `earlier` goes.
    like.reset();
    copied.reset();
    EXPECT_EQ(log, Log{"selector b"});
    earlier.reset();
    EXPECT_EQ(log, (Log{"selector b", "declaration 2", "declaration 1", "selector a"}));
}

TEST_F(ModelOwnership, SheetDeletesRulesFromTheLastAndIgnoresNull) {
    auto sheet = std::make_unique<Stylesheet>();
    EXPECT_TRUE(sheet->isEmpty());
    // A null rule is ignored and takes up no position, so the rule named "b" ends up at index 1
    // despite the null added before it.
    sheet->addRule(nullptr);
    EXPECT_TRUE(sheet->isEmpty());
    sheet->addRule(factory().newRule(selectors({"a"}), declarations({"1"})));
    EXPECT_FALSE(sheet->isEmpty());
    sheet->addRule(nullptr);
    sheet->addRule(factory().newRule(selectors({"b"}), declarations({"2"})));

    ASSERT_EQ(sheet->rules().size(), 2u);
    EXPECT_EQ(sheet->rules()[0].selectors()[0].name(), "a");
    EXPECT_EQ(sheet->rules()[1].selectors()[0].name(), "b");

    sheet.reset();
    EXPECT_EQ(log, (Log{"declaration 2", "selector b", "declaration 1", "selector a"}));
}

// The sheet's own factory makes objects in the sheet's memory; heap-made ones may join them.
TEST_F(ModelOwnership, ObjectsMadeInTheSheetGoInTheSameOrderAndMixWithHeapOnes) {
    auto sheet = std::make_unique<Stylesheet>();
    // This factory allocates from the sheet's own arena, so what it makes must not be used once
    // the sheet is gone.
    const ModelFactory made = sheet->factory();
    for (const char* name : {"a", "b"}) {
        auto selectorList = made.newList<Selector>();
        selectorList->append(
            std::unique_ptr<Selector>(new (*made.arena()) TracedSelector(name, log)));
        // Dot selectors and the "quoted" declarations are not traced, which is why they are
        // missing from the expected log.
        selectorList->append(made.newDotSelector("p", name));
        auto declarationList = made.newList<Declaration>();
        declarationList->append(
            std::unique_ptr<Declaration>(new (*made.arena()) TracedDeclaration(name, log)));
        declarationList->append(std::make_unique<TracedDeclaration>("heap", log));
        declarationList->append(made.newDeclaration(prop::color, "'quoted'"));
        EXPECT_EQ(declarationList->arena(), made.arena());
        sheet->addRule(made.newRule(std::move(selectorList), std::move(declarationList)));
    }
    const Rule& last = sheet->rules()[1];
    EXPECT_EQ(last.selectors()[1].name(), "p.b");
    EXPECT_EQ(last.declarations()[2].value(), "quoted");
    EXPECT_EQ(last.declarations().arena(), made.arena());
    sheet->addRule(factory().newRule(selectors({"c"}), declarations({"3"})));
    // The lookup goes by full selector name, "p.a", and finds the first rule even though "p.a" is
    // that rule's second selector.
    EXPECT_EQ(*sheet->rulesNamed("p.a").begin(), &sheet->rules()[0]);

    sheet.reset();
    // Rules go from the last to the first, and heap and arena objects keep their places in that
    // order: in the second rule "heap" was added after "b" and so is deleted before it.
    EXPECT_EQ(log, (Log{"declaration 3", "selector c", "declaration heap", "declaration b",
                        "selector b", "declaration heap", "declaration a", "selector a"}));
}

// Lists with storage in an arena or on the heap hand their elements on in order, each element
// destroyed once, by the list that holds it last.
TEST_F(ModelOwnership, ListsMoveTheirElementsWhateverTheirStorage) {
    // Declared ahead of the lists, so the arena they use is still there when they are destroyed.
    Stylesheet sheet;
    ModelArena* const arena = sheet.factory().arena();
    const auto names = [](const SelectorList& list) {
        std::string joined;
        for (const auto& selector : list) {
            joined += selector->name();
        }
        return joined;
    };
    SelectorList inArena(arena, arena->resource());
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}) {
        inArena.append(std::make_unique<TracedSelector>(name, log));
    }
    SelectorList onHeap(nullptr, std::pmr::new_delete_resource());
    onHeap.append(std::make_unique<TracedSelector>("k", log));
    // The two lists have different storage, so the elements themselves are handed over. They go
    // behind "k" in their old order, and the source is left empty but usable.
    onHeap.appendAll(std::move(inArena));
    EXPECT_TRUE(inArena.empty());
    EXPECT_EQ(names(onHeap), "kabcdefghij");

    SelectorList moved(std::move(onHeap));
    EXPECT_TRUE(onHeap.empty());
    SelectorList assigned(arena, arena->resource());
    assigned.append(std::make_unique<TracedSelector>("x", log));
    // Assignment first deletes what the target held, here "x". That is the single entry in the
    // log, so none of the eleven moved elements was destroyed on the way.
    assigned = std::move(moved);
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(names(assigned), "kabcdefghij");
    EXPECT_EQ(log, (Log{"selector x"}));

    SelectorList emptyInArena(arena, arena->resource());
    emptyInArena.appendAll(std::move(assigned));
    EXPECT_TRUE(assigned.empty());
    // Drops the "selector x" entry, leaving the log to show the final clearing alone. The elements
    // stand as "k", "a" to "j", so deletion from the back ends with "k".
    log.clear();
    emptyInArena.clear();
    EXPECT_EQ(log, (Log{"selector j", "selector i", "selector h", "selector g", "selector f",
                        "selector e", "selector d", "selector c", "selector b", "selector a",
                        "selector k"}));
}

TEST_F(ModelOwnership, BorrowingListLeavesItsElementsToTheirOwner) {
    auto rule = factory().newRule(selectors({"a"}), declarations({"1", "2"}));
    {
        // A borrowing list keeps plain pointers and deletes nothing. The inner block ends it
        // before the rule, so it never points at deleted declarations.
        auto borrowed = factory().newList<const Declaration, Ownership::borrowing>();
        for (const auto& decl : rule->declarations()) {
            borrowed->append(decl.get());
        }
        EXPECT_EQ(borrowed->size(), 2u);
        EXPECT_EQ(&(*borrowed)[1], &rule->declarations()[1]);
    }
    EXPECT_TRUE(log.empty());
    rule.reset();
    // Two declarations and one selector, each logged once: the borrowing list added no second
    // deletion.
    EXPECT_EQ(log.size(), 3u);
}

// A list that is never passed to a rule still owns its elements, so dropping it, for instance when
// a rule is abandoned, leaks nothing.
TEST_F(ModelOwnership, UnconsumedListDeletesItsElements) {
    selectors({"a", "b"}).reset();
    EXPECT_EQ(log, (Log{"selector b", "selector a"}));
}

}  // namespace
}  // namespace telvo::css
