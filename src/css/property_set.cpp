/*
 * Stores entry values as copies the set owns and gives a stored value back as a declaration.
 */
#include "css/property_set.h"

#include "css/model_factory.h"

namespace telvo::css {

void PropertySet::add(const PropertyEntry& entry) {
    // Tested here too, since addView would refuse the id only after the copy was made.
    if (entry.id > propertyCount) {
        return;
    }
    addView(entry.id, copies_.emplace_back(entry.value));
}

void PropertySet::clear(std::string_view name) {
    name_.assign(name);
    clear();
}

std::unique_ptr<Declaration> PropertySet::find(PropertyId id) const {
    auto found = ModelFactory::instance().newDeclaration(PropertyId{0}, std::string_view());
    if (has(id)) {
        found->set(id, values_[id]);
    }
    return found;
}

}  // namespace telvo::css
