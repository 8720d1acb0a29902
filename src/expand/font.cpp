#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "css/value_keywords.h"
#include "expand/declaration_intake.h"
#include "expand/shorthands.h"
#include "expand/value_classes.h"
#include "values/ascii.h"

namespace telvo::expand {
namespace {

constexpr bool isQuote(char c) noexcept {
    return c == '"' || c == '\'';
}

constexpr bool isFontStyle(css::ValueId k) noexcept {
    return k == css::kw::italic || k == css::kw::oblique || k == css::kw::normal;
}

constexpr bool isFontWeight(css::ValueId k) noexcept {
    return k >= css::firstFontWeight && k <= css::lastFontWeight;
}

// The family a word would start: for a word that opens with a quote, the text of the value up
// to the matching quote or, unclosed, to the end; otherwise the word itself.
std::string_view familyCandidate(std::string_view value, std::size_t wordStart,
                                 std::string_view word) {
    if (word.empty() || !isQuote(word.front())) {
        return word;
    }
    const std::size_t nameStart = wordStart + 1;
    const std::size_t close = value.find(word.front(), nameStart);
    return value.substr(
        nameStart, close == std::string_view::npos ? std::string_view::npos : close - nameStart);
}

// size ["/" line-height], both as lower-cased words.
void addSize(css::DeclarationList& list, std::string_view word, css::ParseObserver* observer) {
    const std::size_t slash = word.find('/');
    if (slash == std::string_view::npos) {
        addLonghand(list, css::prop::fontSize, word, observer);
        return;
    }
    addLonghand(list, css::prop::fontSize, word.substr(0, slash), observer);
    addLonghand(list, css::prop::lineHeight, word.substr(slash + 1), observer);
}

// `word` lower-cased, in `small` when it fits, else in `large`.
std::string_view lowered(std::string_view word, std::array<char, 32>& small, std::string& large) {
    char* out = small.data();
    if (word.size() > small.size()) {
        large.resize(word.size());
        out = large.data();
    }
    values::lowerAsciiInto(word, out);
    return {out, word.size()};
}

}  // namespace

// {word " "}, each word a style, variant or weight keyword, a size with an optional "/" line
// height, or the start of the one family, in any order. The value is read as though a space
// followed it, which ends its last word.
void expandFont(css::DeclarationList& list, std::string_view value, css::ParseObserver* observer) {
    const std::string_view text = value;
    bool familyTaken = false;
    // Observed only: where the family's text starts and ends. A word behind it that a ","
    // separates from it is a further family.
    std::size_t familyStart = 0;
    std::size_t familyEnd = 0;
    std::array<char, 32> small;
    std::string large;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t space = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, space - at);
        const std::string_view candidate = familyCandidate(text, at, word);
        const std::string_view lower = lowered(word, small, large);
        const css::ValueId k = css::valueIdOf(lower);
        if (isFontStyle(k)) {
            addLonghand(list, css::prop::fontStyle, lower, observer);
        } else if (k == css::kw::smallCaps) {
            addLonghand(list, css::prop::fontVariant, lower, observer);
        } else if (isFontWeight(k)) {
            addLonghand(list, css::prop::fontWeight, lower, observer);
        } else if (isDigits(lower) || isLength(lower)) {
            addSize(list, lower, observer);
        } else if (!familyTaken) {
            expandFontFamily(list, candidate, observer);
            familyTaken = true;
            familyStart = static_cast<std::size_t>(candidate.data() - text.data());
            familyEnd = familyStart + candidate.size();
        } else if (observer != nullptr && at >= familyEnd) {
            if (text.find(',', familyStart) < at) {
                observer->familiesDropped(word);
            } else {
                observer->termUnused(word, at);
            }
        }
        at = space + 1;
        while (at < text.size() && values::isAsciiSpace(text[at])) {
            ++at;
        }
        // The space that follows the value is white space too.
        if (at == text.size()) {
            ++at;
        }
    }
}

}  // namespace telvo::expand
