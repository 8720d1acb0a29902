#include "diagnostics/support_row.h"

#include "hostformat/property_targets.h"
#include "hostformat/vocabularies.h"

namespace telvo::diagnostics {

// The profile has a row for each property target and for each vocabulary's property.
std::string_view supportRowOf(css::PropertyId id) noexcept {
    if (id == 0 || id >= css::firstShorthand) {
        return {};
    }
    const std::string_view name = css::propertyName(id);
    for (const hostformat::targets::PropertyTarget& target : hostformat::targets::propertyTargets) {
        if (target.property == name) {
            return name;
        }
    }
    for (const hostformat::vocab::Vocabulary* vocabulary : hostformat::vocab::all) {
        if (vocabulary->name == name) {
            return name;
        }
    }
    return {};
}

}  // namespace telvo::diagnostics
