#include "css/selector_parser.h"

#include "css/char_class.h"
#include "css/model_factory.h"

namespace telvo::css {

namespace {

constexpr bool isCombinator(char c) noexcept {
    return c == '>' || c == '+';
}

// Trims the text and keeps the first space of every run of spaces.
void collapseSpaces(std::string& text) {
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
    for (std::size_t i = begin; i < end; ++i) {
        const char c = text[i];
        const bool space = isSpace(c);
        if (!(space && afterSpace)) {
            text[kept++] = c;
        }
        afterSpace = space;
    }
    text.resize(kept);
}

// Runs on collapsed text, where a combinator has at most one space on either side.
void tightenCombinators(std::string& text) {
    std::size_t kept = 0;
    bool afterCombinator = false;
    for (const char c : text) {
        if (isCombinator(c)) {
            if (kept > 0 && isSpace(text[kept - 1])) {
                --kept;
            }
            text[kept++] = c;
            afterCombinator = true;
            continue;
        }
        if (!(afterCombinator && isSpace(c))) {
            text[kept++] = c;
        }
        afterCombinator = false;
    }
    text.resize(kept);
}

}  // namespace

void normalizeSelectorText(std::string& text) {
    if (text.size() <= 1) {
        return;
    }
    collapseSpaces(text);
    tightenCombinators(text);
}

std::unique_ptr<Selector> parseSelector(std::string_view normalized) {
    const ModelFactory& factory = ModelFactory::instance();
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

std::unique_ptr<SelectorList> parseSelectorList(std::string_view selectorText, std::string& piece) {
    if (selectorText.empty()) {
        return nullptr;
    }
    auto list = ModelFactory::instance().newList<Selector>();
    const auto finishPiece = [&] {
        normalizeSelectorText(piece);
        list->append(parseSelector(piece));
        piece.clear();
    };
    piece.clear();
    for (const char c : selectorText) {
        if (c == ',') {
            if (!piece.empty()) {
                finishPiece();
            }
        } else if (!isControl(c)) {
            piece.push_back(c);
        }
    }
    if (!piece.empty()) {
        finishPiece();
    }
    return list;
}

}  // namespace telvo::css
