#include "css/scanner.h"

#include <cstring>

#include "css/char_class.h"

namespace telvo::css {

namespace {

bool startsWith(std::string_view text, std::size_t position, std::string_view prefix) noexcept {
    return text.size() - position >= prefix.size() &&
           std::memcmp(text.data() + position, prefix.data(), prefix.size()) == 0;
}

// The first character at or after `from` that belongs to `classes`, or the end of the text.
std::size_t nextOfClass(std::string_view text, std::size_t from, std::uint8_t classes) noexcept {
    const char* const data = text.data();
    const std::size_t size = text.size();
    while (from < size && !hasClass(data[from], classes)) {
        ++from;
    }
    return from;
}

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
    chunk_.clear();
    return !source_.empty();
}

// Comments do not nest, and one that is never closed runs to the end of text. The markers are
// looked at once per call, after the comments, and only when five characters remain.
void Scanner::skipComments() noexcept {
    const char* const data = source_.data();
    const std::size_t size = source_.size();
    while (startsWith(source_, position_, "/*")) {
        std::size_t from = position_ + 2;
        position_ = size;
        while (from + 1 < size) {
            const void* star = std::memchr(data + from, '*', size - 1 - from);
            if (star == nullptr) {
                break;
            }
            const auto at = static_cast<std::size_t>(static_cast<const char*>(star) - data);
            if (data[at + 1] == '/') {
                position_ = at + 2;
                break;
            }
            from = at + 1;
        }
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

// Up to "{" or ";" or the end of text. A character outside selectorStop needs no comment check
// and is kept, so whole runs of them are copied at once.
void Scanner::readSelectorText() {
    const char* const data = source_.data();
    chunk_.clear();
    while (!atEnd()) {
        const std::size_t runEnd = nextOfClass(source_, position_, charClass::selectorStop);
        chunk_.append(data + position_, runEnd - position_);
        position_ = runEnd;
        if (atEnd() || data[position_] == '{' || data[position_] == ';') {
            break;
        }
        skipComments();
        if (atEnd()) {
            break;
        }
        const char c = data[position_];
        if (c == '{' || c == ';') {
            break;
        }
        if (c == '@') {
            state_ = ScanState::atRule;
        }
        if (!isControl(c)) {
            chunk_.push_back(c);
        }
        ++position_;
    }
}

// Up to the first "}" or the end of text, in the same way as selector text.
void Scanner::readBlockText() {
    const char* const data = source_.data();
    chunk_.clear();
    while (!atEnd()) {
        const std::size_t runEnd = nextOfClass(source_, position_, charClass::blockStop);
        chunk_.append(data + position_, runEnd - position_);
        position_ = runEnd;
        if (atEnd() || data[position_] == '}') {
            break;
        }
        skipComments();
        if (atEnd()) {
            break;
        }
        const char c = data[position_];
        if (c == '}') {
            break;
        }
        if (!isControl(c)) {
            chunk_.push_back(c);
        }
        ++position_;
    }
}

void Scanner::scanStep() {
    const char* const data = source_.data();
    chunk_.clear();
    if (state_ == ScanState::blockDone) {
        return;
    }
    while (!atEnd() && isSpace(data[position_])) {
        ++position_;
    }
    while (!atEnd()) {
        skipComments();
        if (state_ != ScanState::selectorText) {
            readBlockText();
            state_ = ScanState::blockDone;
            if (!atEnd()) {
                ++position_;
            }
            return;
        }
        readSelectorText();
        if (atEnd()) {
            // Selector text that never reaches "{" is dropped.
            chunk_.clear();
            return;
        }
        if (state_ == ScanState::atRule && data[position_] == ';') {
            // A statement such as an import or a character-set rule; a "}" right after it goes
            // with it.
            ++position_;
            state_ = ScanState::selectorText;
            if (!atEnd() && data[position_] == '}') {
                ++position_;
            }
            chunk_.clear();
            return;
        }
        if (data[position_] == '{') {
            // The state is atRule exactly when the chunk holds an "@".
            if (state_ != ScanState::atRule) {
                state_ = ScanState::ruleBlock;
            }
            ++position_;
            return;
        }
        // A ";" that ends no at-rule drops the selector text before it.
        ++position_;
    }
}

}  // namespace telvo::css
