#include "export/css_writer.h"

#include <string_view>

#include "export/rule_text.h"

namespace telvo {
namespace {

// Only the first selector is written; a rule without selectors gets an empty name.
std::string_view selectorOf(const css::Rule& rule) {
    return rule.selectors().empty() ? std::string_view() : rule.selectors()[0].name();
}

}  // namespace

void writeStylesheet(const css::Stylesheet& sheet, std::size_t longestSelector,
                     std::size_t mostDeclarations, std::size_t textBytes,
                     hostformat::TextSink& sink) {
    RuleText text(longestSelector, mostDeclarations);
    sink.reserve(textBytes);
    for (const auto& rule : sheet.rules()) {
        text.begin(selectorOf(*rule));
        for (const auto& declaration : rule->declarations()) {
            text.addDeclaration(declaration->propertyId(), declaration->value());
        }
        text.end();
        sink.append(text.text());
    }
}

}  // namespace telvo
