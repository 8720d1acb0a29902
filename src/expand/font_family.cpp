/*
 * Stores at most one font-family declaration, the first name of a comma-separated or quoted list,
 * and tells the observer of a remainder that holds more than separators.
 */
#include <algorithm>
#include <cstddef>
#include <string_view>

#include "expand/declaration_intake.h"
#include "expand/shorthands.h"
#include "values/ascii.h"

namespace telvo::expand {

// [spaces] ("'" name ["'" ...] | '"' name ['"' ...] | name ["," ...]): the first name only,
// without surrounding spaces.
void expandFontFamily(css::DeclarationList& list, std::string_view value,
                      css::ParseObserver* observer) {
    const std::size_t start = value.find_first_not_of(' ');
    // An empty or all-space value ends here, which also makes value.front() below valid.
    if (start == std::string_view::npos) {
        return;
    }
    std::string_view rest = value.substr(start);
    char delimiter = ',';
    if (value.front() == '\'' || value.front() == '"') {
        delimiter = value.front();
        rest.remove_prefix(1);
    }
    // When only spaces follow, the search yields npos; clamping it to the size empties rest
    // instead of removing more than it holds.
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    const std::size_t end = rest.find(delimiter);
    const std::string_view name = values::withoutTrailingSpace(rest.substr(0, end));
    if (!name.empty()) {
        addLonghand(list, css::prop::fontFamily, name, observer);
    }
    if (observer != nullptr && end != std::string_view::npos) {
        const std::string_view dropped = rest.substr(end + 1);
        if (dropped.find_first_not_of(" ,'\"") != std::string_view::npos) {
            observer->familiesDropped(dropped);
        }
    }
}

}  // namespace telvo::expand
