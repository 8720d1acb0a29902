/*
 * Turns one name and value pair into stored declarations. addDeclaration resolves the name to an
 * id and hands it to addProperty, which looks the id up in a table built at compile time: a routed
 * property goes to its expander, the others are validated and appended directly. Expanders come
 * back through addLonghand, addLonghands or addValidLonghands, which append to the same list and
 * bypass the table. Values travel as views with trailing white space cut off before validation and
 * storage. An observer changes what is reported, and for a plain longhand also the path taken.
 */
#include "expand/declaration_intake.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "css/declaration_intake.h"
#include "css/model_factory.h"
#include "css/properties.h"
#include "expand/shorthands.h"
#include "expand/value_validation.h"
#include "values/ascii.h"

namespace telvo::expand {
namespace {

// Both functions are handed to the grammar as pointers, so a changed parameter here must fail to
// compile rather than drift from the grammar's types.
static_assert(std::is_same_v<decltype(&addDeclaration), css::DeclarationIntake>);
static_assert(std::is_same_v<decltype(&addProperty), css::PropertyIntake>);

using Expander = void (*)(css::DeclarationList& list, std::string_view value,
                          css::ParseObserver* observer);

// The sides are a template argument so that each set yields a plain function of the Expander
// signature, which the table can hold as a pointer without extra data.
template <const BoxSides& sides>
void expandSides(css::DeclarationList& list, std::string_view value, css::ParseObserver* observer) {
    expandBoxSides(list, value, sides, observer);
}

template <const BorderSide& side>
void expandSide(css::DeclarationList& list, std::string_view value, css::ParseObserver* observer) {
    expandBorderSide(list, side, value, observer);
}

// Pairs a property with the function that takes over its whole value; the order of the rows has no
// meaning beyond the index that routeOf stores.
struct Route {
    css::PropertyId id;
    Expander expand;
};

// Every shorthand but outline, which goes the longhand way and is never stored, and the two
// longhands that are filtered before they are stored.
constexpr std::array<Route, 15> routes{{
    {css::prop::fontFamily, expandFontFamily},
    {css::prop::textDecoration, filterTextDecoration},
    {css::prop::background, expandBackground},
    {css::prop::border, expandBorder},
    {css::prop::borderColor, expandSides<borderColorSides>},
    {css::prop::borderStyle, expandSides<borderStyleSides>},
    {css::prop::borderTop, expandSide<topBorder>},
    {css::prop::borderRight, expandSide<rightBorder>},
    {css::prop::borderBottom, expandSide<bottomBorder>},
    {css::prop::borderLeft, expandSide<leftBorder>},
    {css::prop::borderWidth, expandSides<borderWidthSides>},
    {css::prop::font, expandFont},
    {css::prop::listStyle, expandListStyle},
    {css::prop::margin, expandSides<marginSides>},
    {css::prop::padding, expandSides<paddingSides>},
}};

// Indexed by PropertyId: the position in `routes` plus one, or 0 for a pair that goes to
// addLonghand.
constexpr auto routeOf = [] {
    std::array<std::uint8_t, css::propertyCount + 1> byId{};
    for (std::size_t i = 0; i < routes.size(); ++i) {
        // The offset by one keeps 0 free for "no route": margin, at index 13, is stored as 14. A
        // byte holds this as long as the table has at most 255 rows.
        byId[routes[i].id] = static_cast<std::uint8_t>(i + 1);
    }
    return byId;
}();

constexpr bool everyShorthandButOutlineRouted() {
    for (css::PropertyId id = css::firstShorthand; id <= css::propertyCount; ++id) {
        // The two sides are equal in exactly the two bad cases: outline has a route, or another
        // shorthand has none.
        if ((routeOf[id] != 0) == (id == css::prop::outline)) {
            return false;
        }
    }
    return true;
}

constexpr bool routesAreDistinct() {
    // Two rows with the same id would write the same slot, the later one winning, so 15 rows would
    // leave only 14 non-zero entries.
    return static_cast<std::size_t>(std::count_if(routeOf.begin(), routeOf.end(),
                                                  [](std::uint8_t r) { return r != 0; })) ==
           routes.size();
}

static_assert(everyShorthandButOutlineRouted());
static_assert(routesAreDistinct(), "one route a property");

// `trimmed` is a value without trailing white space that passes the validation for every one
// of `ids`. In an arena, the declarations of one value share one copy of it.
void storeUnder(css::DeclarationList& list, std::span<const css::PropertyId> ids,
                std::string_view trimmed, css::ParseObserver* observer) {
    const css::ModelFactory factory(list.arena());
    // Sharing pays only from the second declaration on; without an arena, or for a single id, each
    // declaration is made from `trimmed` itself.
    const bool shared = factory.arena() != nullptr && ids.size() > 1;
    const std::string_view kept = shared ? factory.keepValue(trimmed) : std::string_view();
    for (const css::PropertyId id : ids) {
        list.append(shared ? factory.newDeclarationOfKept(id, kept)
                           : factory.newDeclaration(id, trimmed));
        if (observer != nullptr) {
            // The observer gets the element inside the list, not a temporary, since an observer
            // such as ParseRecorder keeps a map keyed by declaration address.
            observer->stored(list[list.size() - 1]);
        }
    }
}

// `trimmed` is the value without trailing white space, `valid` its judgement for `ids`.
void store(css::DeclarationList& list, std::span<const css::PropertyId> ids,
           std::string_view trimmed, bool valid, css::ParseObserver* observer) {
    if (valid) {
        storeUnder(list, ids, trimmed, observer);
    } else if (observer != nullptr) {
        // A rejected value is told once for each property it was meant for, so a bad value for
        // four sides gives four calls.
        for (const css::PropertyId id : ids) {
            observer->valueRejected(id, trimmed);
        }
    }
}

// The one declaration of a longhand, without the loop and the shared copy of storeUnder.
void storeLonghand(css::DeclarationList& list, css::PropertyId id, std::string_view value,
                   css::ParseObserver* observer) {
    const std::string_view trimmed = values::withoutTrailingSpace(value);
    if (!isValidValue(id, trimmed)) {
        if (observer != nullptr) {
            observer->valueRejected(id, trimmed);
        }
        return;
    }
    list.append(css::ModelFactory(list.arena()).newDeclaration(id, trimmed));
    if (observer != nullptr) {
        observer->stored(list[list.size() - 1]);
    }
}

}  // namespace

void addDeclaration(css::DeclarationList& list, std::string_view name, std::string_view value,
                    css::ParseObserver* observer) {
    // Id 0 marks an unknown name and must stop here, as addProperty requires a real id.
    const css::PropertyId id = css::propertyIdOf(name);
    if (id == 0) {
        if (observer != nullptr) {
            observer->unknownProperty(name);
        }
        return;
    }
    addProperty(list, id, value, observer);
}

// Unobserved, a longhand that accepts no value is dropped at once, and one that accepts some
// is stored here, where the parse calls.
void addProperty(css::DeclarationList& list, css::PropertyId id, std::string_view value,
                 css::ParseObserver* observer) {
    if (const std::uint8_t route = routeOf[id]; route != 0) {
        // Undoes the offset of routeOf: route 14 calls routes[13], the margin expander. The value
        // is passed on untrimmed.
        routes[route - 1U].expand(list, value, observer);
        return;
    }
    if (observer != nullptr) {
        // Observed, even a property that accepts no value goes through validation, so that its
        // rejection is reported.
        storeLonghand(list, id, value, observer);
        return;
    }
    // Saves the trimming and validation. The table must agree with isValidValue, or observed and
    // unobserved parses would store different declarations.
    if (acceptsNoValue[id]) {
        return;
    }
    const std::string_view trimmed = values::withoutTrailingSpace(value);
    if (isValidValue(id, trimmed)) {
        list.append(css::ModelFactory(list.arena()).newDeclaration(id, trimmed));
    }
}

void addLonghand(css::DeclarationList& list, std::string_view name, std::string_view value,
                 css::ParseObserver* observer) {
    storeLonghand(list, css::propertyIdOf(name), value, observer);
}

void addLonghand(css::DeclarationList& list, css::PropertyId id, std::string_view value,
                 css::ParseObserver* observer) {
    // Does not consult routeOf, so an expander can store its own property this way without being
    // entered again.
    storeLonghand(list, id, value, observer);
}

void addLonghands(css::DeclarationList& list, std::span<const css::PropertyId> ids,
                  std::string_view value, css::ParseObserver* observer) {
    // ids.front() below is undefined on an empty span.
    if (ids.empty()) {
        return;
    }
    const std::string_view trimmed = values::withoutTrailingSpace(value);
    // The first id answers for all of them, which holds only because the properties accept the
    // same values.
    store(list, ids, trimmed, isValidValue(ids.front(), trimmed), observer);
}

void addValidLonghands(css::DeclarationList& list, std::span<const css::PropertyId> ids,
                       std::string_view value, css::ParseObserver* observer) {
    const std::string_view trimmed = values::withoutTrailingSpace(value);
    // Checks the caller's promise for the first id, and only in builds with assertions; elsewhere
    // the value is stored on that promise alone. Empty `ids` are allowed and store nothing.
    assert(ids.empty() || isValidValue(ids.front(), trimmed));
    storeUnder(list, ids, trimmed, observer);
}

}  // namespace telvo::expand
