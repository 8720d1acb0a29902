// The intake of the name and value pairs of a declaration block: shorthands go to their
// expanders, longhands are validated and stored. Nothing here reports an error; what cannot be
// used is dropped.
#pragma once

#include <span>
#include <string_view>

#include "css/declarations.h"
#include "css/parse_observer.h"
#include "css/properties.h"

namespace telvo::expand {

// Appends the declarations one pair stands for; a name the property table lacks adds nothing.
// Serves as the grammar's css::DeclarationIntake. `observer`, when given, hears what is
// dropped and what is stored.
void addDeclaration(css::DeclarationList& list, std::string_view name, std::string_view value,
                    css::ParseObserver* observer = nullptr);
// The same for a property known by its id, not 0; serves as the grammar's css::PropertyIntake.
void addProperty(css::DeclarationList& list, css::PropertyId id, std::string_view value,
                 css::ParseObserver* observer = nullptr);

// Appends one declaration of the named property when its value, without trailing white space,
// passes the value validation; the stored text keeps the case in which it was written.
void addLonghand(css::DeclarationList& list, std::string_view name, std::string_view value,
                 css::ParseObserver* observer = nullptr);
// The same for a property known by its id.
void addLonghand(css::DeclarationList& list, css::PropertyId id, std::string_view value,
                 css::ParseObserver* observer = nullptr);
// The same for each of `ids` in turn, all with `value`. The properties must accept the same
// values, as the four sides of a box-side shorthand do: the value is validated once.
void addLonghands(css::DeclarationList& list, std::span<const css::PropertyId> ids,
                  std::string_view value, css::ParseObserver* observer = nullptr);
// The same for a value that the caller has already found valid for `ids`, as an expander's own
// classification of a term can show: stored without asking the validation again.
void addValidLonghands(css::DeclarationList& list, std::span<const css::PropertyId> ids,
                       std::string_view value, css::ParseObserver* observer = nullptr);
inline void addValidLonghand(css::DeclarationList& list, css::PropertyId id, std::string_view value,
                             css::ParseObserver* observer = nullptr) {
    addValidLonghands(list, {&id, 1}, value, observer);
}

}  // namespace telvo::expand
