#include "css/selector_parser.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "css/char_class.h"
#include "css/model_factory.h"
#include "css/parse_observer.h"
#include "css/sixteen_bytes.h"

namespace telvo::css {

namespace {

constexpr bool isCombinator(char c) noexcept {
    return c == '>' || c == '+';
}

// What normalising looks at in a character: most characters are plain and pass as they are. The
// ends of a piece and the characters that split a selector's name are plain to normalising too.
enum PieceChar : std::uint8_t { plain, space, combinator, control, comma, dot, hash };

// Control characters are listed as controls even where they are spaces: a piece that holds one
// is never left as it is.
constexpr std::array<PieceChar, 256> pieceChars = [] {
    std::array<PieceChar, 256> table{};
    for (unsigned c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        table[c] = isControl(ch)      ? control
                   : isSpace(ch)      ? space
                   : isCombinator(ch) ? combinator
                   : ch == ','        ? comma
                   : ch == '.'        ? dot
                   : ch == '#'        ? hash
                                      : plain;
    }
    return table;
}();

PieceChar pieceChar(char c) noexcept {
    return pieceChars[static_cast<unsigned char>(c)];
}

// What a piece needs: nothing, normalising, or its control characters removed before that.
enum class PieceState { normalized, spaced, controls };

// What one pass over a piece finds: where it ends, at the next "," or the end of text; its text
// without the spaces around it; and, for a piece left as it is, where its first "." and its first
// "#" stand in that text, if anywhere.
struct Piece {
    std::size_t end;
    std::string_view trimmed;
    PieceState state;
    std::size_t dot = std::string_view::npos;
    std::size_t hash = std::string_view::npos;
};

// Notes what a character that is neither plain nor a "," tells of the piece from `from`.
void notePieceChar(Piece& piece, PieceChar kind, const char* data, std::size_t at,
                   std::size_t from) noexcept {
    if (kind == dot || kind == hash) {
        std::size_t& first = kind == dot ? piece.dot : piece.hash;
        if (first == std::string_view::npos) {
            first = at - from;
        }
    } else if (kind == control) {
        piece.state = PieceState::controls;
    } else {
        const PieceChar previous = at == from ? plain : pieceChar(data[at - 1]);
        if (previous == space || (kind == space && previous == combinator)) {
            piece.state = std::max(piece.state, PieceState::spaced);
        }
    }
}

// The piece from `from` ends at `at`, its "," or the end of the text.
inline void finishPiece(std::string_view text, std::size_t from, std::size_t at,
                        Piece& piece) noexcept {
    piece.end = at;
    while (at > from && isSpace(text[at - 1])) {
        --at;
    }
    piece.trimmed = text.substr(from, at - from);
    // A piece of spaces alone goes the long way, which keeps a single space.
    if (piece.trimmed.empty()) {
        piece.state = PieceState::controls;
    }
}

#if defined(__SSE2__)
// What notePieceChar finds, sixteen characters at a time from `at` while sixteen remain: each
// kind of character as the bits of a mask, the first character the lowest bit. Returns true with
// `at` on the "," that ends the piece; otherwise `at` is where fewer than sixteen remain, and
// the piece holds what was found before it.
bool scanWide(const char* data, std::size_t& at, std::size_t size, std::size_t from,
              Piece& piece) noexcept {
    // Whether the character before the sixteen is a space or a combinator; the first character
    // of the piece has none before it.
    unsigned spaceBefore = 0;
    unsigned combinatorBefore = 0;
    for (; size - at >= 16; at += 16) {
        const __m128i bytes = sixteen::load(data + at);
        const auto maskOf = [bytes](char c) { return sixteen::maskOf(sixteen::equal(bytes, c)); };
        // 0x00..0x1F and 0x7F.
        const unsigned controls = sixteen::maskOf(sixteen::upTo(bytes, 0x1F)) | maskOf(0x7F);
        const unsigned spaces = maskOf(' ');
        const unsigned combinators = maskOf('>') | maskOf('+');
        const unsigned commas = maskOf(',');
        // The characters of this piece: those before its ",".
        const unsigned inPiece = commas != 0 ? (commas & (0 - commas)) - 1 : 0xFFFFU;
        const unsigned afterSpace = (spaces << 1) | spaceBefore;
        const unsigned afterCombinator = (combinators << 1) | combinatorBefore;
        if ((controls & inPiece) != 0) {
            piece.state = PieceState::controls;
        } else if (((((spaces | combinators) & afterSpace) | (spaces & afterCombinator)) &
                    inPiece) != 0) {
            piece.state = std::max(piece.state, PieceState::spaced);
        }
        const unsigned dots = maskOf('.') & inPiece;
        if (dots != 0 && piece.dot == std::string_view::npos) {
            piece.dot = at + static_cast<std::size_t>(std::countr_zero(dots)) - from;
        }
        const unsigned hashes = maskOf('#') & inPiece;
        if (hashes != 0 && piece.hash == std::string_view::npos) {
            piece.hash = at + static_cast<std::size_t>(std::countr_zero(hashes)) - from;
        }
        if (commas != 0) {
            at += static_cast<std::size_t>(std::countr_zero(commas));
            return true;
        }
        spaceBefore = (spaces >> 15) & 1U;
        combinatorBefore = (combinators >> 15) & 1U;
    }
    return false;
}
#endif

// Normalising leaves a piece without spaces at either end as it is when it holds no control
// character and no space next to another space or to a combinator. The pass looks at the spaces
// behind the piece's text as well; those can only send it the longer way, whose result is the
// same.
Piece scanPiece(std::string_view text, std::size_t begin) noexcept {
    const char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t at = begin;
    while (at < size && isSpace(data[at])) {
        ++at;
    }
    const std::size_t from = at;
    Piece piece{size, {}, PieceState::normalized};
#if defined(__SSE2__)
    if (size - at >= 16 && scanWide(data, at, size, from, piece)) {
        finishPiece(text, from, at, piece);
        return piece;
    }
    // The last fewer than sixteen as the end of the sixteen that end the text: one mask finds
    // the characters that are not plain, which the byte loop would have stopped at.
    if (size >= 16) {
        const std::size_t blockAt = size - 16;
        const __m128i bytes = sixteen::load(data + blockAt);
        const auto bytesOf = [bytes](char c) { return sixteen::equal(bytes, c); };
        // 0x00..0x20 and 0x7F.
        const __m128i notPlain =
            _mm_or_si128(_mm_or_si128(_mm_or_si128(sixteen::upTo(bytes, 0x20), bytesOf(0x7F)),
                                      _mm_or_si128(bytesOf('>'), bytesOf('+'))),
                         _mm_or_si128(bytesOf(','), _mm_or_si128(bytesOf('.'), bytesOf('#'))));
        auto found = sixteen::maskOf(notPlain);
        for (found &= 0xFFFFU << (at - blockAt); found != 0; found &= found - 1) {
            const std::size_t where = blockAt + static_cast<std::size_t>(std::countr_zero(found));
            const PieceChar kind = pieceChar(data[where]);
            if (kind == comma) {
                finishPiece(text, from, where, piece);
                return piece;
            }
            notePieceChar(piece, kind, data, where, from);
        }
        finishPiece(text, from, size, piece);
        return piece;
    }
#endif
    for (;; ++at) {
        while (at < size && pieceChar(data[at]) == plain) {
            ++at;
        }
        if (at == size) {
            break;
        }
        const PieceChar kind = pieceChar(data[at]);
        if (kind == comma) {
            break;
        }
        notePieceChar(piece, kind, data, at, from);
    }
    finishPiece(text, from, at, piece);
    return piece;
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

// Copies `size` characters between texts that do not overlap; the pieces of a selector are
// short, and a call of memcpy costs more than copying them in loads and stores that may overlap.
inline void copyText(char* out, const char* in, std::size_t size) noexcept {
    const auto copyTwo = [out, in, size]<class Word>(Word) {
        Word first;
        Word last;
        std::memcpy(&first, in, sizeof(Word));
        std::memcpy(&last, in + size - sizeof(Word), sizeof(Word));
        std::memcpy(out, &first, sizeof(Word));
        std::memcpy(out + size - sizeof(Word), &last, sizeof(Word));
    };
    if (size > 32) {
#if defined(__SSE2__)
        for (std::size_t at = 0; at < size - 16; at += 16) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), sixteen::load(in + at));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + size - 16),
                         sixteen::load(in + size - 16));
#else
        std::memcpy(out, in, size);
#endif
#if defined(__SSE2__)
    } else if (size >= 16) {
        const __m128i first = sixteen::load(in);
        const __m128i last = sixteen::load(in + size - 16);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), first);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + size - 16), last);
#endif
    } else if (size >= 8) {
        copyTwo(std::uint64_t{});
    } else if (size >= 4) {
        copyTwo(std::uint32_t{});
    } else {
        for (std::size_t i = 0; i < size; ++i) {
            out[i] = in[i];
        }
    }
}

// What normalizeSelectorText makes of a piece without spaces at either end and without control
// characters, whose only space is therefore " ", into `out`, which has room for the whole piece,
// moving `split` (where the name is split, or npos) with its character; returns the length of
// the normalised text. A space goes when the character before it is a space or a combinator, or
// when the first character after its run of spaces is a combinator; every other character
// stays. Only the spaces are looked at, each with the characters next to it, and the text
// between those that go is copied whole.
std::size_t normalizeSpacedInto(std::string_view text, char* out, std::size_t& split) noexcept {
    const char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t kept = 0;
    std::size_t copied = 0;
    // The spaces of sixteen characters at a time as the bits of a mask, the last sixteen ending
    // with the text and without those already seen; a text shorter than that in one mask made
    // a character at a time.
    for (std::size_t next = 0; next < size;) {
        std::size_t base = 0;
        unsigned found = 0;
#if defined(__SSE2__)
        if (size >= 16) {
            base = std::min(next, size - 16);
            found = sixteen::maskOf(sixteen::equal(sixteen::load(data + base), ' ')) &
                    (0xFFFFU << (next - base));
        } else
#endif
        {
            for (std::size_t i = 0; i < size; ++i) {
                found |= static_cast<unsigned>(data[i] == ' ') << i;
            }
        }
        next = base + 16;
        for (; found != 0; found &= found - 1) {
            // The text neither starts nor ends with a space: every space has a character on
            // each side.
            const std::size_t at = base + static_cast<std::size_t>(std::countr_zero(found));
            const char before = data[at - 1];
            if (before != ' ' && !isCombinator(before)) {
                std::size_t after = at + 1;
                while (data[after] == ' ') {
                    ++after;
                }
                if (!isCombinator(data[after])) {
                    continue;
                }
            }
            if (split != std::string_view::npos && split >= copied && split < at) {
                split -= copied - kept;
            }
            copyText(out + kept, data + copied, at - copied);
            kept += at - copied;
            copied = at + 1;
        }
    }
    if (split != std::string_view::npos && split >= copied) {
        split -= copied - kept;
    }
    copyText(out + kept, data + copied, size - copied);
    return kept + size - copied;
}

}  // namespace

namespace {

// What normalising makes of a character: control characters that are spaces count as spaces,
// every other character but a space or a combinator is plain.
enum NormalChar : std::uint8_t { keptAsIs, collapsedSpace, combinatorChar };

constexpr std::array<NormalChar, 256> normalChars = [] {
    std::array<NormalChar, 256> table{};
    for (unsigned c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        table[c] = isSpace(ch) ? collapsedSpace : isCombinator(ch) ? combinatorChar : keptAsIs;
    }
    return table;
}();

NormalChar normalChar(char c) noexcept {
    return normalChars[static_cast<unsigned char>(c)];
}

// The normalised text at the front of the buffer, and what it last took.
struct NormalizedText {
    char* chars;
    std::size_t kept = 0;
    bool afterSpace = false;
    bool afterCombinator = false;

    // Takes the plain characters [from, to), moving them only once something before them went.
    void takePlain(std::size_t from, std::size_t to) noexcept {
        if (kept == from) {
            kept = to;
        } else {
            for (; from < to; ++from) {
                chars[kept++] = chars[from];
            }
        }
        afterSpace = false;
        afterCombinator = false;
    }

    // A space goes after another space or a combinator, and the space before a combinator goes.
    void takeSpaceOrCombinator(char c) noexcept {
        if (normalChar(c) == collapsedSpace) {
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
};

}  // namespace

// One pass over the trimmed text: a space right behind another space is the rest of a run and
// goes; of the collapsed text, the space before and the space after a combinator go. Runs of
// plain characters are passed over whole, and moved only once something before them went.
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
    NormalizedText normalized{chars};
    for (std::size_t i = begin; i < end; ++i) {
        std::size_t run = i;
        while (run < end && normalChar(chars[run]) == keptAsIs) {
            ++run;
        }
        if (run != i) {
            normalized.takePlain(i, run);
            i = run;
            if (i == end) {
                break;
            }
        }
        normalized.takeSpaceOrCombinator(chars[i]);
    }
    text.resize(normalized.kept);
}

namespace {

std::unique_ptr<Selector> makeSelector(std::string_view normalized, std::size_t dot,
                                       std::size_t hash, const ModelFactory& factory) {
    if (normalized == "*") {
        return factory.newWildcardSelector();
    }
    if (dot != std::string_view::npos) {
        return factory.newDotSelector(normalized, dot);
    }
    if (hash != std::string_view::npos) {
        return factory.newHashSelector(normalized, hash);
    }
    return factory.newSimpleSelector(normalized);
}

}  // namespace

std::unique_ptr<Selector> parseSelector(std::string_view normalized, const ModelFactory& factory) {
    const std::size_t dot = normalized.find('.');
    const std::size_t hash =
        dot == std::string_view::npos ? normalized.find('#') : std::string_view::npos;
    return makeSelector(normalized, dot, hash, factory);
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
    std::size_t begin = 0;
    while (begin <= selectorText.size()) {
        const Piece scanned = scanPiece(selectorText, begin);
        const std::string_view trimmed = scanned.trimmed;
        const std::size_t before = into.size();
        if (scanned.state == PieceState::normalized) {
            into.append(makeSelector(trimmed, scanned.dot, scanned.hash, factory));
        } else if (scanned.state == PieceState::spaced) {
            std::size_t dot = scanned.dot;
            std::size_t hash = scanned.hash;
            piece.resize(trimmed.size());
            piece.resize(normalizeSpacedInto(trimmed, piece.data(),
                                             dot != std::string_view::npos ? dot : hash));
            into.append(makeSelector(piece, dot, hash, factory));
        } else {
            assignWithoutControls(selectorText.substr(begin, scanned.end - begin), piece);
            if (!piece.empty()) {
                normalizeSelectorText(piece);
                into.append(parseSelector(piece, factory));
            }
        }
        if (observer != nullptr && into.size() != before) {
            const auto from = static_cast<std::size_t>(trimmed.data() - selectorText.data());
            observer->selector(into[before], {from, from + trimmed.size()});
        }
        begin = scanned.end + 1;
    }
}

std::size_t SelectorListReader::readUpToBrace(std::string_view text) {
    constexpr std::size_t none = std::string_view::npos;
#if defined(__SSE2__)
    const char* const data = text.data();
    const std::size_t size = text.size();
    // Texts are parts of one input text, which the host hands over with a 32-bit length.
    constexpr std::size_t maxSize = std::numeric_limits<std::uint32_t>::max();
    if (size > maxSize) {
        return none;
    }
    // Selectors are made piece by piece; a text the reader then declines leaves none behind.
    const auto decline = [this] {
        into_.clear();
        return none;
    };
    std::size_t at = 0;
    for (;;) {
        while (at < size && isSpace(data[at])) {
            ++at;
        }
        const std::size_t from = at;
        std::size_t dot = none;
        std::size_t hash = none;
        // The characters that normalising looks at with the one before them: a space or a
        // combinator after a space, a space after a combinator; and whether the character before
        // the sixteen is a space or a combinator, the first of the piece having none.
        unsigned pairs = 0;
        unsigned spaceBefore = 0;
        unsigned combinatorBefore = 0;
        // Sixteen at a time up to the first character that ends the piece: a ",", the "{",
        // what the scan acts on, or a control character.
        for (;; at += 16) {
            if (size - at < 16) {
                return decline();
            }
            const __m128i bytes = sixteen::load(data + at);
            const auto bytesOf = [bytes](char c) { return sixteen::equal(bytes, c); };
            const auto maskOf = [bytes](char c) {
                return sixteen::maskOf(sixteen::equal(bytes, c));
            };
            // ";" and "{" differ in one bit only: one test finds both.
            const __m128i semicolonsOrBraces =
                sixteen::equal(_mm_andnot_si128(_mm_set1_epi8(0x40), bytes), ';');
            const unsigned ends = sixteen::maskOf(_mm_or_si128(
                _mm_or_si128(
                    _mm_or_si128(_mm_or_si128(bytesOf(','), bytesOf('@')), semicolonsOrBraces),
                    _mm_or_si128(bytesOf('/'), bytesOf('<'))),
                _mm_or_si128(sixteen::upTo(bytes, 0x1F), bytesOf(0x7F))));
            const unsigned inPiece = ends != 0 ? (ends & (0 - ends)) - 1 : 0xFFFFU;
            const unsigned gts = maskOf('>');
            for (unsigned found = gts & inPiece; found != 0; found &= found - 1) {
                const std::size_t where = at + static_cast<std::size_t>(std::countr_zero(found));
                if (where >= 2 && data[where - 1] == '-' && data[where - 2] == '-') {
                    return decline();
                }
            }
            const unsigned spaces = maskOf(' ');
            const unsigned combinators = gts | maskOf('+');
            pairs |= (((spaces | combinators) & ((spaces << 1) | spaceBefore)) |
                      (spaces & ((combinators << 1) | combinatorBefore))) &
                     inPiece;
            // A selector with a "." is split there, whatever "#" it holds.
            if (dot == none) {
                if (const unsigned dots = maskOf('.') & inPiece; dots != 0) {
                    dot = at + static_cast<std::size_t>(std::countr_zero(dots)) - from;
                } else if (hash == none) {
                    if (const unsigned hashes = maskOf('#') & inPiece; hashes != 0) {
                        hash = at + static_cast<std::size_t>(std::countr_zero(hashes)) - from;
                    }
                }
            }
            if (ends != 0) {
                at += static_cast<std::size_t>(std::countr_zero(ends));
                break;
            }
            spaceBefore = (spaces >> 15) & 1U;
            combinatorBefore = (combinators >> 15) & 1U;
        }
        std::size_t end = at;
        // Control characters that are spaces may stand behind the piece's text only.
        if (isControl(data[at])) {
            while (at < size && isSpace(data[at])) {
                ++at;
            }
            if (at == size) {
                return decline();
            }
        }
        const char stop = data[at];
        if (stop != ',' && stop != '{') {
            return decline();
        }
        while (end > from && isSpace(data[end - 1])) {
            --end;
        }
        if (end == from) {
            return decline();
        }
        const std::string_view trimmed(data + from, end - from);
        const SelectorKind kind = dot != none    ? SelectorKind::dot
                                  : hash != none ? SelectorKind::hash
                                                 : SelectorKind::simple;
        const std::size_t split = dot != none ? dot : hash;
        if (trimmed == "*") {
            into_.append(factory_.newWildcardSelector());
        } else if (pairs == 0) {
            into_.append(factory_.newSelectorOfText(
                kind, split, trimmed.size(), [trimmed](char* out, std::size_t&) {
                    copyText(out, trimmed.data(), trimmed.size());
                    return trimmed.size();
                }));
        } else {
            into_.append(factory_.newSelectorOfText(
                kind, split, trimmed.size(), [trimmed](char* out, std::size_t& moved) {
                    return normalizeSpacedInto(trimmed, out, moved);
                }));
        }
        if (stop == '{') {
            return at;
        }
        ++at;
    }
#else
    return none;
#endif
}

}  // namespace telvo::css
