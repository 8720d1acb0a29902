#include "export/record_to_rule.h"

#include <algorithm>
#include <array>
#include <memory_resource>
#include <string>
#include <string_view>

#include "base/filter_error.h"
#include "css/model_factory.h"
#include "export/paragraph_declarations.h"
#include "export/rule_text.h"
#include "export/value_text.h"
#include "hostformat/vocabularies.h"
#include "platform/platform.h"

namespace telvo {
namespace {

namespace record = hostformat::record;
namespace prop = css::prop;
namespace vocab = hostformat::vocab;

// The bytes a name may not hold, by ASCII code.
constexpr auto forbiddenInNames = [] {
    std::array<bool, 0x80> made{};
    for (const char c : std::string_view("#{}/@\\")) {
        made[static_cast<unsigned char>(c)] = true;
    }
    return made;
}();

constexpr bool isForbiddenInNames(char c) noexcept {
    const auto code = static_cast<unsigned char>(c);
    return code < forbiddenInNames.size() && forbiddenInNames[code];
}

// The face must hold a 0 byte, since the length is counted up to it.
std::string_view faceName(const WorkingStyle& style) {
    return {style.face.data(), std::char_traits<char>::length(style.face.data())};
}

// The selector for the name into `name`, `units` being scratch.
void selectorName(const hostformat::RecordView& host, std::u16string& units, std::string& name) {
    host.name(units);
    // One byte a unit; a name the code page cannot represent gives an empty selector. Every code
    // page the system may have keeps ASCII as it is, so only a name with other units needs it;
    // the name holds no 0 unit.
    name.resize(units.size());
    std::size_t ascii = 0;
    for (; ascii < units.size() && units[ascii] < 0x80; ++ascii) {
        name[ascii] = static_cast<char>(units[ascii]);
    }
    if (ascii != units.size() &&
        platform::wideToAnsi(units, {name.data(), units.size()}) != units.size()) {
        name.clear();
    }
    // The name ends at its first 0 byte; spaces become underscores.
    std::size_t length = 0;
    for (; length < name.size() && name[length] != '\0'; ++length) {
        if (isForbiddenInNames(name[length])) {
            raise(FilterError::badStyleName);
        }
        if (name[length] == ' ') {
            name[length] = '_';
        }
    }
    name.resize(length);
}

void appendCharacterDeclarations(const WorkingStyle& style, css::DeclarationList& list) {
    namespace charbit = record::charbit;
    const bool paragraph = style.kind == record::paragraphStyle;
    const std::uint32_t mask = style.charMask;
    auto present = [&](std::uint32_t bit) { return paragraph || (mask & bit) != 0; };

    if (present(charbit::fontName)) {
        if (const std::string_view face = faceName(style); !face.empty()) {
            appendDeclaration(list, prop::fontFamily, face);
        }
    }
    if (const std::int16_t size = style.fontSize; present(charbit::fontSize) && size != 0) {
        ValueText points;
        appendDeclaration(list, prop::fontSize, points.appendTwentieths(-size).append("pt").view());
    }
    if (const std::int16_t weight = style.fontWeight; present(charbit::fontWeight) && weight != 0) {
        appendDeclaration(
            list, prop::fontWeight,
            vocab::writtenWord(vocab::fontWeight, static_cast<std::uint32_t>(weight), "normal"));
    }
    if (present(charbit::italic)) {
        appendDeclaration(list, prop::fontStyle,
                          vocab::writtenWord(vocab::fontStyle, style.italic != 0 ? 1u : 0u, ""));
    }

    ValueText decoration;
    if (present(charbit::underline) && style.underline != 0) {
        decoration.append("underline ");
    }
    if (present(charbit::strikeout) && style.strikeout != 0) {
        decoration.append("line-through");
    }
    if (decoration.empty() && style.kind == record::characterStyle &&
        (mask & (charbit::underline | charbit::strikeout)) != 0) {
        decoration.append("none");
    }
    if (!decoration.empty()) {
        appendDeclaration(list, prop::textDecoration, decoration.view());
    }

    if (const std::uint32_t color = style.textColor;
        present(charbit::textColor) && color != record::noTextColor) {
        appendDeclaration(list, prop::color, ValueText().appendColor(color).view());
    }
    if (const std::uint32_t color = style.backColor; present(charbit::backColor) &&
                                                     color != record::noBackColor &&
                                                     color != record::noBackColorAlt) {
        appendDeclaration(list, prop::backgroundColor, ValueText().appendColor(color).view());
    }
}

}  // namespace

// Both lists are tied to the arena of this sheet, and appendDeclaration makes its declarations
// through the list's arena. Use the parts only with the sheet they were made for.
RuleParts::RuleParts(css::Stylesheet& sheet)
    : selectors_(sheet.factory().arena(), std::pmr::new_delete_resource()),
      declarations_(sheet.factory().arena(), std::pmr::new_delete_resource()) {}

void appendDeclaration(css::DeclarationList& list, css::PropertyId id, std::string_view value) {
    list.append(css::ModelFactory(list.arena()).newDeclaration(id, value));
}

void recordToRule(const hostformat::RecordView& host, const WorkingStyle& style, int pixelsPerInch,
                  css::Stylesheet& sheet, RuleParts& parts) {
    selectorName(host, parts.units_, parts.name_);
    css::DeclarationList& declarations = parts.declarations_;
    declarations.clear();
    if (style.kind == record::paragraphStyle) {
        appendParagraphDeclarations(style, pixelsPerInch, declarations);
    }
    if (style.charMask != 0 || style.kind == record::paragraphStyle) {
        appendCharacterDeclarations(style, declarations);
    }
    if (declarations.empty()) {
        return;
    }
    const css::ModelFactory factory = sheet.factory();
    parts.longestSelector_ = std::max(parts.longestSelector_, parts.name_.size());
    parts.mostDeclarations_ = std::max(parts.mostDeclarations_, declarations.size());
    parts.textBytes_ += RuleText::ruleBytes(parts.name_);
    for (const auto& declaration : declarations) {
        parts.textBytes_ +=
            RuleText::declarationBytes(declaration->propertyId(), declaration->value());
    }
    parts.selectors_.clear();
    parts.selectors_.append(factory.newSimpleSelector(std::string_view(parts.name_)));
    sheet.addRule(factory.newRule(parts.selectors_, declarations));
}

}  // namespace telvo
