/*
 * Parses the whole text first, then hands each selector of each rule to a single StyleBuilder,
 * which makes the records.
 */
#include "import/import_sheet.h"

#include "base/filter_error.h"
#include "css/parse_style_sheet.h"
#include "expand/declaration_intake.h"
#include "import/build_style.h"

namespace telvo::import {

void importSheet(std::string_view text, css::Stylesheet& sheet, hostformat::RecordBuffer& records,
                 css::ParseObserver* parseObserver, MappingObserver* mappingObserver) {
    // A failed parse and one that leaves the sheet empty raise the same error, before the builder
    // exists.
    if (css::parseStyleSheet(text, sheet, &expand::addProperty, parseObserver) != 0 ||
        sheet.isEmpty()) {
        raise(FilterError::generalFailure);
    }
    StyleBuilder builder(sheet, records, mappingObserver);
    for (const auto& rule : sheet.rules()) {
        for (const auto& selector : rule->selectors()) {
            builder.build(*selector);
        }
    }
}

}  // namespace telvo::import
