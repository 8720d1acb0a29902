#include "css/selector_parser.h"

#include <algorithm>
#include <array>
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

// What normalising looks at in a character: most characters are plain and pass as they are.
enum PieceChar : std::uint8_t { plain, space, combinator, control };

// Control characters are listed as controls even where they are spaces: a piece that holds one
// is never left as it is.
constexpr std::array<PieceChar, 256> pieceChars = [] {
    std::array<PieceChar, 256> table{};
    for (unsigned c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        table[c] = isControl(ch)      ? control
                   : isSpace(ch)      ? space
                   : isCombinator(ch) ? combinator
                                      : plain;
    }
    return table;
}();

PieceChar pieceChar(char c) noexcept {
    return pieceChars[static_cast<unsigned char>(c)];
}

// What a piece needs: nothing, normalising, or its control characters removed before that.
enum class PieceState { normalized, spaced, controls };

// Normalising leaves a piece without spaces at either end as it is when it holds no control
// character and no space next to another space or to a combinator.
PieceState pieceState(std::string_view piece) noexcept {
    const char* at = piece.data();
    const char* const end = at + piece.size();
    PieceChar previous = plain;
    while (at != end) {
        const PieceChar kind = pieceChar(*at++);
        if (kind == plain) {
            previous = plain;
            continue;
        }
        if (kind == control) {
            return PieceState::controls;
        }
        if ((kind == space && previous != plain) || (kind == combinator && previous == space)) {
            return std::any_of(at, end, isControl) ? PieceState::controls : PieceState::spaced;
        }
        previous = kind;
    }
    return PieceState::normalized;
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

void assignWithoutControls(std::string_view text, std::string& piece) {
    piece.resize(text.size());
    char* const out = piece.data();
    std::size_t kept = 0;
    for (const char c : text) {
        out[kept] = c;
        kept += isControl(c) ? 0U : 1U;
    }
    piece.resize(kept);
}

}  // namespace

// One pass over the trimmed text: a space right behind another space is the rest of a run and
// goes; of the collapsed text, the space before and the space after a combinator go.
void normalizeSelectorText(std::string& text) {
    if (text.size() <= 1) {
        return;
    }
    char* const chars = text.data();
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isSpace(chars[begin])) {
        ++begin;
    }
    while (end > begin && isSpace(chars[end - 1])) {
        --end;
    }
    std::size_t kept = 0;
    bool afterSpace = false;
    bool afterCombinator = false;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = chars[i];
        PieceChar kind = pieceChar(c);
        if (kind == control) {
            kind = isSpace(c) ? space : plain;
        }
        if (kind == plain) {
            chars[kept++] = c;
            afterSpace = false;
            afterCombinator = false;
        } else if (kind == space) {
            if (!afterSpace && !afterCombinator) {
                chars[kept++] = c;
            }
            afterSpace = true;
            afterCombinator = false;
        } else {
            if (kept > 0 && isSpace(chars[kept - 1])) {
                --kept;
            }
            chars[kept++] = c;
            afterSpace = false;
            afterCombinator = true;
        }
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
        const std::string_view trimmed = trimSpaces(text);
        // A piece of spaces alone goes the long way, which keeps a single space.
        const PieceState state = trimmed.empty() ? PieceState::controls : pieceState(trimmed);
        if (state == PieceState::normalized) {
            into.append(parseSelector(trimmed, factory));
        } else if (state == PieceState::spaced) {
            piece.assign(trimmed);
            normalizeSelectorText(piece);
            into.append(parseSelector(piece, factory));
        } else {
            assignWithoutControls(text, piece);
            if (!piece.empty()) {
                normalizeSelectorText(piece);
                into.append(parseSelector(piece, factory));
            }
        }
        if (observer != nullptr && into.size() != before) {
            const auto from = static_cast<std::size_t>(trimmed.data() - selectorText.data());
            observer->selector(into[before], {from, from + trimmed.size()});
        }
        begin = end + 1;
    }
}

}  // namespace telvo::css
