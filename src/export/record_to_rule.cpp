#include "export/record_to_rule.h"

#include <algorithm>
#include <string>

#include "css/model_factory.h"
#include "export/paragraph_declarations.h"
#include "export/value_text.h"
#include "filter/filter_error.h"
#include "filter/text_encoding.h"

namespace telvo {
namespace {

using hostformat::RecordView;
namespace record = hostformat::record;
namespace prop = css::prop;

constexpr std::string_view forbiddenInNames = "#{}/@\\";

// 19 paragraph declarations (three widow and orphan pairs among them) and 7 character ones.
constexpr std::size_t mostDeclarations = 26;

// The name field holds five units and begins with "body" in any case.
bool isBody(const RecordView& view) {
    return view.get(record::nameLength) == 10 && view.nameStartsWith(u"body");
}

std::string selectorName(const RecordView& view) {
    std::string name = toAnsi(view.name());
    name.resize(std::min(name.size(), name.find('\0')));
    if (name.find_first_of(forbiddenInNames) != std::string::npos) {
        raise(FilterError::badStyleName);
    }
    std::ranges::replace(name, ' ', '_');
    return name;
}

std::string faceName(const RecordView& view) {
    std::string face;
    for (std::byte b : view.area(record::fontNameA)) {
        if (b == std::byte{0}) {
            break;
        }
        face.push_back(static_cast<char>(b));
    }
    return face;
}

void appendCharacterDeclarations(const RecordView& view, css::DeclarationList& list) {
    namespace charbit = record::charbit;
    const bool paragraph = view.get(record::styleKind) == record::paragraphStyle;
    const std::uint32_t mask = view.get(record::charMask);
    auto present = [&](std::uint32_t bit) { return paragraph || (mask & bit) != 0; };

    if (present(charbit::fontName)) {
        if (const std::string face = faceName(view); !face.empty()) {
            appendDeclaration(list, prop::fontFamily, face);
        }
    }
    if (const std::int16_t size = view.get(record::fontSize);
        present(charbit::fontSize) && size != 0) {
        ValueText points;
        appendDeclaration(list, prop::fontSize,
                          points.appendNumber(-size / 20.0).append("pt").view());
    }
    if (const std::int16_t weight = view.get(record::fontWeight);
        present(charbit::fontWeight) && weight != 0) {
        appendDeclaration(list, prop::fontWeight, weight == 700 ? "bold" : "normal");
    }
    if (present(charbit::italic)) {
        appendDeclaration(list, prop::fontStyle,
                          view.get(record::italic) != 0 ? "italic" : "normal");
    }

    ValueText decoration;
    if (present(charbit::underline) && view.get(record::underline) != 0) {
        decoration.append("underline ");
    }
    if (present(charbit::strikeout) && view.get(record::strikeout) != 0) {
        decoration.append("line-through");
    }
    if (decoration.empty() && view.get(record::styleKind) == record::characterStyle &&
        (mask & (charbit::underline | charbit::strikeout)) != 0) {
        decoration.append("none");
    }
    if (!decoration.empty()) {
        appendDeclaration(list, prop::textDecoration, decoration.view());
    }

    if (const std::uint32_t color = view.get(record::textColor);
        present(charbit::textColor) && color != record::noTextColor) {
        appendDeclaration(list, prop::color, ValueText().appendColor(color).view());
    }
    if (const std::uint32_t color = view.get(record::backColor); present(charbit::backColor) &&
                                                                 color != record::noBackColor &&
                                                                 color != record::noBackColorAlt) {
        appendDeclaration(list, prop::backgroundColor, ValueText().appendColor(color).view());
    }
}

}  // namespace

void appendDeclaration(css::DeclarationList& list, css::PropertyId id, std::string_view value) {
    list.append(css::ModelFactory(list.arena()).newDeclaration(id, value));
}

void recordToRule(const RecordView& view, int pixelsPerInch, css::Stylesheet& sheet) {
    const bool body = isBody(view);
    const css::ModelFactory factory = sheet.factory();
    auto selectors = factory.newList<css::Selector>();
    selectors->append(factory.newSimpleSelector(std::string_view(selectorName(view))));
    auto declarations = factory.newList<css::Declaration>();
    declarations->reserve(mostDeclarations);

    const std::uint16_t kind = view.get(record::styleKind);
    if (kind == record::paragraphStyle) {
        appendParagraphDeclarations(view, body, pixelsPerInch, *declarations);
    }
    if (view.get(record::charMask) != 0 || kind == record::paragraphStyle) {
        appendCharacterDeclarations(view, *declarations);
    }
    if (declarations->empty()) {
        return;
    }
    sheet.addRule(factory.newRule(std::move(selectors), std::move(declarations)));
}

}  // namespace telvo
