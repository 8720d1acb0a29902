#include "css/selectors.h"

#include <utility>

namespace telvo::css {

bool SimpleSelector::matches(const Selector* other) const {
    return other != nullptr && other->name() == name();
}

DotSelector::DotSelector(std::string element, std::string className)
    : SimpleSelector(std::move(element)), className_(std::move(className)) {
    fullText_.reserve(nameText().size() + 1 + className_.size());
    fullText_.append(nameText()).append(1, '.').append(className_);
}

HashSelector::HashSelector(std::string element, std::string id)
    : SimpleSelector(std::move(element)), id_(std::move(id)) {
    fullText_.reserve(nameText().size() + 1 + id_.size());
    fullText_.append(nameText()).append(1, '#').append(id_);
}

}  // namespace telvo::css
