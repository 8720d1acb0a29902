#include "export/css_writer.h"

#include <string_view>

#include "css/properties.h"

namespace telvo {

void writeStylesheet(const css::Stylesheet& sheet, hostformat::TextSink& sink) {
    for (const auto& rule : sheet.rules()) {
        const std::string_view selector =
            rule->selectors().empty() ? std::string_view() : rule->selectors()[0].name();
        sink.append({selector, " {"});
        for (const auto& declaration : rule->declarations()) {
            const std::string_view name = css::propertyName(declaration->propertyId());
            // Face names go between single quotes, whatever they hold; no value is escaped.
            if (declaration->propertyId() == css::prop::fontFamily) {
                sink.append({"\r\n\t", name, ": '", declaration->value(), "';"});
            } else {
                sink.append({"\r\n\t", name, ": ", declaration->value(), ";"});
            }
        }
        sink.append("\r\n}\r\n");
        sink.flushIfFull();
    }
}

}  // namespace telvo
