#include "export/css_writer.h"

#include <string>

#include "css/properties.h"

namespace telvo {

void writeStylesheet(const css::Stylesheet& sheet, hostformat::TextSink& sink) {
    std::string piece;
    for (const auto& rule : sheet.rules()) {
        piece.clear();
        if (!rule->selectors().empty()) {
            piece += rule->selectors()[0].name();
        }
        piece += " {";
        sink.append(piece);
        for (const auto& declaration : rule->declarations()) {
            piece.assign("\r\n\t");
            piece += css::propertyName(declaration->propertyId());
            piece += ": ";
            // Face names go between single quotes, whatever they hold; no value is escaped.
            if (declaration->propertyId() == css::prop::fontFamily) {
                piece += '\'';
                piece += declaration->value();
                piece += '\'';
            } else {
                piece += declaration->value();
            }
            piece += ';';
            sink.append(piece);
        }
        sink.append("\r\n}\r\n");
        sink.flushIfFull();
    }
}

}  // namespace telvo
