#include "css/scanner.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "css/char_class.h"
#include "css/parse_observer.h"
#include "css/sixteen_bytes.h"

namespace telvo::css {

namespace {

bool startsWith(std::string_view text, std::size_t position, std::string_view prefix) noexcept {
    return text.size() - position >= prefix.size() &&
           std::memcmp(text.data() + position, prefix.data(), prefix.size()) == 0;
}

// Whether the ">" at `at` ends a "-->" that starts in the run from `runStart`.
bool endsMarker(const char* data, std::size_t at, std::size_t runStart) noexcept {
    return at >= runStart + 2 && data[at - 1] == '-' && data[at - 2] == '-';
}

constexpr std::size_t initialChunkSize = 256;

#if defined(__SSE2__)
// The bytes of the sixteen from `at` that are stops of selector text ("{", ";", "@", "/", "<",
// ">") or of block text ("}", "/", "<", ">"), as the bits of a mask, the first byte the lowest
// bit. "<" and ">" differ in one bit only, so one test finds both.
template <std::uint8_t stopClass>
unsigned stopsOf(const char* at) noexcept {
    const __m128i bytes = sixteen::load(at);
    const auto bytesOf = [bytes](char c) { return sixteen::equal(bytes, c); };
    const __m128i angles = sixteen::equal(_mm_or_si128(bytes, _mm_set1_epi8(0x02)), '>');
    __m128i found = _mm_or_si128(bytesOf('/'), angles);
    if constexpr (stopClass == charClass::selectorStop) {
        found = _mm_or_si128(found,
                             _mm_or_si128(_mm_or_si128(bytesOf('{'), bytesOf(';')), bytesOf('@')));
    } else {
        static_assert(stopClass == charClass::blockStop);
        found = _mm_or_si128(found, bytesOf('}'));
    }
    return sixteen::maskOf(found);
}
#endif

}  // namespace

bool Scanner::loadSource(std::string_view text) noexcept {
    const void* nul = std::memchr(text.data(), 0, text.size());
    if (nul != nullptr) {
        text =
            text.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - text.data()));
    }
    source_ = text;
    position_ = 0;
    state_ = ScanState::selectorText;
    viewStart_ = source_.data();
    copying_ = false;
    chunkLength_ = 0;
    return !source_.empty();
}

// Comments do not nest, and one that is never closed runs to the end of text.
inline std::size_t Scanner::endOfComment(std::size_t start) const noexcept {
    const char* const data = source_.data();
    const std::size_t size = source_.size();
    // The comment ends at the first "/" from the third character after its "/*" that has a "*"
    // before it. Comments are ruled with rows of "*" far more often than they hold a "/".
    std::size_t from = start + 3;
    while (from < size) {
        const void* slash = std::memchr(data + from, '/', size - from);
        if (slash == nullptr) {
            break;
        }
        const auto at = static_cast<std::size_t>(static_cast<const char*>(slash) - data);
        if (data[at - 1] == '*') {
            return at + 1;
        }
        from = at + 1;
    }
    return size;
}

// The markers are looked at once per call, after the comments, and only when five characters
// remain.
void Scanner::skipCommentsAndMarkers() noexcept {
    while (startsWith(source_, position_, "/*")) {
        position_ = endOfComment(position_);
    }
    if (remaining() >= 5) {
        if (startsWith(source_, position_, "<!--")) {
            position_ += 4;
        }
        if (startsWith(source_, position_, "-->")) {
            position_ += 3;
        }
    }
}

// A step starts behind a line break and the indent of the next line, most often, which the
// first sixteen bytes hold.
inline void Scanner::skipSpaces() noexcept {
    const char* const data = source_.data();
    const std::size_t size = source_.size();
    std::size_t at = position_;
#if defined(__SSE2__)
    if (size - at >= 16 && isSpace(data[at])) {
        const __m128i bytes = sixteen::load(data + at);
        // HT..CR are the bytes that less 0x09 are at most 4 unsigned.
        const __m128i spaces = _mm_or_si128(
            sixteen::equal(bytes, ' '), sixteen::upTo(_mm_sub_epi8(bytes, _mm_set1_epi8(0x09)), 4));
        const auto notSpaces = sixteen::maskOf(spaces) ^ 0xFFFFU;
        if (notSpaces != 0) {
            position_ = at + static_cast<std::size_t>(std::countr_zero(notSpaces));
            return;
        }
        at += 16;
    }
#endif
    while (at < size && isSpace(data[at])) {
        ++at;
    }
    position_ = at;
}

void Scanner::growChunk() {
    chunk_.resize(std::max(initialChunkSize, 2 * chunk_.size()));
}

void Scanner::startCopy() {
    while (chunk_.size() < chunkLength_) {
        growChunk();
    }
    std::memcpy(chunk_.data(), viewStart_, chunkLength_);
    copying_ = true;
}

// The character at the scan position is kept.
void Scanner::keep(char c) {
    if (!copying_) {
        ++chunkLength_;
        return;
    }
    if (chunkLength_ == chunk_.size()) {
        growChunk();
    }
    chunk_[chunkLength_++] = c;
}

// The characters before the scan position, back to the end of the piece, were removed. A piece
// that is still empty starts again behind them as a view.
void Scanner::dropped() {
    if (observer_ != nullptr) {
        gaps_.push_back({chunkLength_, position_});
    }
    if (copying_) {
        return;
    }
    if (chunkLength_ == 0) {
        viewStart_ = source_.data() + position_;
    } else {
        startCopy();
    }
}

// Advances over the characters that the view keeps as they are, up to the next place where the
// comment step might act, a control character unless those are left in, or the end of text.
template <std::uint8_t stopClass, bool controlsLeft>
void Scanner::viewRun(std::size_t runStart) noexcept {
    constexpr std::uint8_t stops = stopClass | (controlsLeft ? 0 : charClass::control);
    const char* const data = source_.data();
    const std::size_t size = source_.size();
    std::size_t at = position_;
#if defined(__SSE2__)
    // With its control characters left in, text stops only at a few characters: it is tested
    // sixteen bytes at a time, and the ">" among them that end no "-->" are passed over in place,
    // since selectors are cut by ">" combinators far more often than by a stop.
    if constexpr (controlsLeft) {
        // Block text runs long between stops: thirty-two bytes a step while they remain.
        const auto stopAt = [&](std::size_t from, auto found) {
            for (; found != 0; found &= found - 1) {
                const std::size_t stop = from + static_cast<std::size_t>(std::countr_zero(found));
                if (data[stop] != '>' || endsMarker(data, stop, runStart)) {
                    return data[stop] == '>' ? stop - 2 : stop;
                }
            }
            return std::string_view::npos;
        };
        for (; size - at >= 32; at += 32) {
            const std::uint32_t found = stopsOf<stopClass>(data + at) |
                                        (std::uint32_t{stopsOf<stopClass>(data + at + 16)} << 16);
            if (found != 0) {
                if (const std::size_t end = stopAt(at, found); end != std::string_view::npos) {
                    chunkLength_ += end - position_;
                    position_ = end;
                    return;
                }
            }
        }
        for (; size - at >= 16; at += 16) {
            if (const std::size_t end = stopAt(at, stopsOf<stopClass>(data + at));
                end != std::string_view::npos) {
                chunkLength_ += end - position_;
                position_ = end;
                return;
            }
        }
    }
#endif
    while (at < size) {
        if ((charClasses[static_cast<unsigned char>(data[at])] & stops) != 0) {
            if (data[at] != '>') {
                break;
            }
            if (endsMarker(data, at, runStart)) {
                at -= 2;
                break;
            }
        }
        ++at;
    }
    chunkLength_ += at - position_;
    position_ = at;
}

// Copies characters up to the next place where the comment step might act, or the end of text.
// The comment step does nothing at any character passed over, so each is kept unless it is a
// control character. A "-->" is found by its ">", since "-" is far more common; both of its "-"
// lie in this run, else the comment step would have been asked at the first.
// A run that the view keeps whole, nearly every run of an unobserved scan, costs no more than
// the view's own pass; copying a piece goes out of line.
template <std::uint8_t stopClass, bool controlsLeft>
inline void Scanner::copyRun() {
    const std::size_t runStart = position_;
    if (!copying_) {
        viewRun<stopClass, controlsLeft>(runStart);
        if (controlsLeft || atEnd() || !isControl(source_[position_])) {
            return;
        }
        startCopy();
    }
    copyingRun<stopClass>(runStart);
}

template <std::uint8_t stopClass>
void Scanner::copyingRun(std::size_t runStart) {
    const char* const data = source_.data();
    const std::size_t size = source_.size();
    std::size_t at = position_;
    for (;;) {
        // A run of characters kept as they are, up to a stop, a control character, the end
        // of text, or the ">" of a "-->".
        std::size_t end = at;
        while (end < size) {
            const char c = data[end];
            if ((charClasses[static_cast<unsigned char>(c)] & (stopClass | charClass::control)) !=
                    0 &&
                (c != '>' || endsMarker(data, end, runStart))) {
                break;
            }
            ++end;
        }
        const bool marker = end < size && data[end] == '>';
        append(at, marker ? end - 2 : end);
        if (marker) {
            position_ = end - 2;
            return;
        }
        if (end == size || hasClass(data[end], stopClass)) {
            position_ = end;
            return;
        }
        // A control character outside the stops is dropped.
        at = end + 1;
    }
}

void Scanner::append(std::size_t from, std::size_t to) {
    const std::size_t length = to - from;
    while (chunk_.size() - chunkLength_ < length) {
        growChunk();
    }
    if (length != 0) {
        std::memcpy(chunk_.data() + chunkLength_, source_.data() + from, length);
        chunkLength_ += length;
    }
}

// Selector text runs up to "{" or ";", block text up to "}"; both up to the end of text at the
// latest. An "@" in selector text marks an at-rule. Observed, every control character is
// dropped one at a time, so that each removal leaves a gap. With controls left in, a view keeps
// them; a piece that has to be copied still drops them.
template <bool inSelector, bool observed, bool controlsLeft>
void Scanner::readPiece() {
    constexpr std::uint8_t stopClass =
        (inSelector ? charClass::selectorStop : charClass::blockStop) |
        (observed ? charClass::control : 0);
    const char* const data = source_.data();
    const auto isEnd = [](char c) { return inSelector ? c == '{' || c == ';' : c == '}'; };
    chunkLength_ = 0;
    viewStart_ = data + position_;
    copying_ = false;
    if constexpr (observed) {
        gaps_.assign(1, {0, position_});
    }
    while (!atEnd()) {
        copyRun<stopClass, controlsLeft>();
        if (atEnd() || isEnd(data[position_])) {
            break;
        }
        if (data[position_] != '@') {
            const std::size_t before = position_;
            skipComments();
            if (position_ != before) {
                dropped();
            }
            if (atEnd() || isEnd(data[position_])) {
                break;
            }
        }
        const char c = data[position_];
        if (inSelector && c == '@') {
            if (observed && state_ != ScanState::atRule) {
                atRuleOffset_ = position_;
            }
            state_ = ScanState::atRule;
        }
        if (isControl(c)) {
            ++position_;
            dropped();
        } else {
            keep(c);
            ++position_;
        }
    }
    textEnd_ = position_;
}

std::size_t Scanner::afterSpacesAndComments(std::size_t at) const noexcept {
    for (;;) {
        while (at < source_.size() && isSpace(source_[at])) {
            ++at;
        }
        if (!startsWith(source_, at, "/*")) {
            return at;
        }
        at = endOfComment(at);
    }
}

// Comments stand between rules far more often than inside selector text, and the step has passed
// over the spaces and the first comment before it only. When the reader takes no text that starts
// with a comment, it is given the text behind the spaces and comments, which the scan would drop
// and the selector list pass over.
bool Scanner::readAhead() {
    const char* const data = source_.data();
    const std::size_t size = source_.size();
    std::size_t start = position_;
    std::size_t length = reader_->readUpToBrace({data + start, size - start});
    if (length == std::string_view::npos) {
        std::size_t first = start;
        while (first < size && isSpace(data[first])) {
            ++first;
        }
        if (!startsWith(source_, first, "/*")) {
            return false;
        }
        start = afterSpacesAndComments(first);
        length = reader_->readUpToBrace({data + start, size - start});
        if (length == std::string_view::npos) {
            return false;
        }
    }
    viewStart_ = data + start;
    copying_ = false;
    chunkLength_ = length;
    position_ = start + length;
    textEnd_ = position_;
    return true;
}

std::size_t Scanner::sourceOffset(std::size_t chunkIndex) const {
    const auto after =
        std::upper_bound(gaps_.begin(), gaps_.end(), chunkIndex,
                         [](std::size_t index, const Gap& gap) { return index < gap.chunkIndex; });
    const Gap& gap = *std::prev(after);
    return gap.sourceOffset + (chunkIndex - gap.chunkIndex);
}

void Scanner::chunkOffsets(std::vector<std::size_t>& out) const {
    out.resize(chunkLength_ + 1);
    auto gap = gaps_.begin();
    for (std::size_t i = 0; i < chunkLength_; ++i) {
        while (std::next(gap) != gaps_.end() && std::next(gap)->chunkIndex <= i) {
            ++gap;
        }
        out[i] = gap->sourceOffset + (i - gap->chunkIndex);
    }
    out[chunkLength_] = textEnd_;
}

// readBlock and selectorTextEndsStep, one of which every step runs, are inline; the rarer ends of
// a step, dropUnendedSelectorText and endAtRuleStatement, are not.
inline void Scanner::readBlock() {
    readText<false>();
    state_ = ScanState::blockDone;
    if (!atEnd()) {
        ++position_;
    }
}

// Selector text that never reaches "{" is dropped.
void Scanner::dropUnendedSelectorText() {
    if (observer_ != nullptr && state_ == ScanState::atRule) {
        observer_->atRule(atRuleOffset_, position_, false);
    } else if (observer_ != nullptr && chunkLength_ != 0) {
        observer_->selectorTextDropped(sourceOffset(0), position_, true);
    }
    chunkLength_ = 0;
}

// A statement such as an import or a character-set rule; a "}" right after it goes with it.
void Scanner::endAtRuleStatement() {
    if (observer_ != nullptr) {
        observer_->atRule(atRuleOffset_, position_, false);
    }
    ++position_;
    state_ = ScanState::selectorText;
    if (!atEnd() && source_[position_] == '}') {
        ++position_;
    }
    chunkLength_ = 0;
}

inline bool Scanner::selectorTextEndsStep() {
    if (atEnd()) {
        dropUnendedSelectorText();
        return true;
    }
    const char c = source_[position_];
    if (state_ == ScanState::atRule && c == ';') {
        endAtRuleStatement();
        return true;
    }
    if (c == '{') {
        // The state is atRule exactly when the chunk holds an "@".
        if (state_ != ScanState::atRule) {
            state_ = ScanState::ruleBlock;
        }
        ++position_;
        return true;
    }
    // A ";" that ends no at-rule drops the selector text before it.
    if (observer_ != nullptr && chunkLength_ != 0) {
        observer_->selectorTextDropped(sourceOffset(0), position_, false);
    }
    ++position_;
    return false;
}

void Scanner::scanStep() {
    chunkLength_ = 0;
    if (state_ == ScanState::blockDone) {
        return;
    }
    skipSpaces();
    while (!atEnd()) {
        skipComments();
        if (state_ != ScanState::selectorText) {
            readBlock();
            return;
        }
        readText<true>();
        if (selectorTextEndsStep()) {
            return;
        }
    }
}

}  // namespace telvo::css
