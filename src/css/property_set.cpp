#include "css/property_set.h"

#include <algorithm>

#include "css/model_factory.h"

namespace telvo::css {
namespace {

auto byId(const std::vector<PropertyEntry>& entries, PropertyId id) {
    return std::ranges::lower_bound(entries, id, {}, &PropertyEntry::id);
}

}  // namespace

void PropertySet::add(const PropertyEntry& entry) {
    const auto at = byId(entries_, entry.id);
    if (at != entries_.end() && at->id == entry.id) {
        entries_[static_cast<std::size_t>(at - entries_.begin())].value = entry.value;
        return;
    }
    entries_.insert(at, entry);
}

std::unique_ptr<Declaration> PropertySet::find(PropertyId id) const {
    auto found = ModelFactory::instance().newDeclaration(PropertyId{0}, std::string_view());
    const auto at = byId(entries_, id);
    if (at != entries_.end() && at->id == id) {
        found->assignEntry(*at);
    }
    return found;
}

std::string_view PropertySet::value(PropertyId id) const noexcept {
    const auto at = byId(entries_, id);
    return at != entries_.end() && at->id == id ? std::string_view(at->value) : std::string_view();
}

bool PropertySet::has(PropertyId id) const noexcept {
    const auto at = byId(entries_, id);
    return at != entries_.end() && at->id == id;
}

}  // namespace telvo::css
