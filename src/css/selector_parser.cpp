#include "css/selector_parser.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "css/char_class.h"
#include "css/model_factory.h"
#include "css/parse_observer.h"

namespace telvo::css {

namespace {

constexpr bool isCombinator(char c) noexcept {
    return c == '>' || c == '+';
}

// Whether normalising would leave a piece without spaces at either end as it is: it holds no
// control character and no space next to another space or to a combinator.
bool isNormalized(std::string_view piece) noexcept {
    bool afterSpace = false;
    bool afterCombinator = false;
    for (const char c : piece) {
        const std::uint8_t classes = charClasses[static_cast<unsigned char>(c)];
        if ((classes & charClass::control) != 0) {
            return false;
        }
        const bool space = (classes & charClass::space) != 0;
        const bool combinator = isCombinator(c);
        if ((space && (afterSpace || afterCombinator)) || (combinator && afterSpace)) {
            return false;
        }
        afterSpace = space;
        afterCombinator = combinator;
    }
    return true;
}

std::string_view trimSpaces(std::string_view text) noexcept {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

// One pass over the trimmed text: a space right behind another space is the rest of a run and
// goes; of the collapsed text, the space before and the space after a combinator go.
void normalizeSelectorText(std::string& text) {
    if (text.size() <= 1) {
        return;
    }
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && isSpace(text[end - 1])) {
        --end;
    }
    std::size_t kept = 0;
    bool afterSpace = false;
    bool afterCombinator = false;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = text[i];
        const bool space = isSpace(c);
        if (space && afterSpace) {
            continue;
        }
        afterSpace = space;
        if (isCombinator(c)) {
            if (kept > 0 && isSpace(text[kept - 1])) {
                --kept;
            }
            text[kept++] = c;
            afterCombinator = true;
            continue;
        }
        if (!(space && afterCombinator)) {
            text[kept++] = c;
        }
        afterCombinator = false;
    }
    text.resize(kept);
}

std::unique_ptr<Selector> parseSelector(std::string_view normalized, const ModelFactory& factory) {
    if (normalized == "*") {
        return factory.newWildcardSelector();
    }
    if (const auto dot = normalized.find('.'); dot != std::string_view::npos) {
        return factory.newDotSelector(normalized.substr(0, dot), normalized.substr(dot + 1));
    }
    if (const auto hash = normalized.find('#'); hash != std::string_view::npos) {
        return factory.newHashSelector(normalized.substr(0, hash), normalized.substr(hash + 1));
    }
    return factory.newSimpleSelector(normalized);
}

std::unique_ptr<SelectorList> parseSelectorList(std::string_view selectorText, std::string& piece,
                                                const ModelFactory& factory) {
    if (selectorText.empty()) {
        return nullptr;
    }
    auto list = factory.newList<Selector>();
    appendSelectors(selectorText, piece, factory, *list);
    return list;
}

void appendSelectors(std::string_view selectorText, std::string& piece, const ModelFactory& factory,
                     SelectorList& into, ParseObserver* observer) {
    const std::size_t size = selectorText.size();
    std::size_t begin = 0;
    while (begin <= size) {
        std::size_t end = selectorText.find(',', begin);
        if (end == std::string_view::npos) {
            end = size;
        }
        const std::string_view text = selectorText.substr(begin, end - begin);
        const std::size_t before = into.size();
        if (const std::string_view trimmed = trimSpaces(text);
            !trimmed.empty() && isNormalized(trimmed)) {
            into.append(parseSelector(trimmed, factory));
        } else {
            piece.assign(text);
            std::erase_if(piece, [](char c) { return isControl(c); });
            if (!piece.empty()) {
                normalizeSelectorText(piece);
                into.append(parseSelector(piece, factory));
            }
        }
        if (observer != nullptr && into.size() != before) {
            const std::string_view trimmed = trimSpaces(text);
            const auto from = static_cast<std::size_t>(trimmed.data() - selectorText.data());
            observer->selector(into[before], {from, from + trimmed.size()});
        }
        begin = end + 1;
    }
}

}  // namespace telvo::css
