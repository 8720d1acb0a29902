#include "css_tokens.h"

#include <charconv>
#include <cstdint>

namespace telvo::adapt {
namespace {

bool isDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c) noexcept {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isNameStart(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool isNameChar(char c) noexcept {
    return isNameStart(c) || isDigit(c) || c == '-';
}

bool isNewline(char c) noexcept {
    return c == '\n' || c == '\r' || c == '\f';
}

bool isWhitespace(char c) noexcept {
    return c == ' ' || c == '\t' || isNewline(c);
}

void appendUtf8(std::string& out, std::uint32_t code) {
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        code = 0xFFFD;
    }
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

class Tokenizer {
  public:
    explicit Tokenizer(std::string_view css) : css_(css) {}

    std::vector<Token> run() {
        std::vector<Token> tokens;
        while (true) {
            skipComments();
            if (at_ >= css_.size()) {
                return tokens;
            }
            const std::size_t start = at_;
            Token token = next();
            token.offset = start;
            token.text = std::string(css_.substr(start, at_ - start));
            tokens.push_back(std::move(token));
        }
    }

  private:
    char peek(std::size_t ahead = 0) const noexcept {
        return at_ + ahead < css_.size() ? css_[at_ + ahead] : '\0';
    }

    void skipComments() noexcept {
        while (peek() == '/' && peek(1) == '*') {
            const std::size_t end = css_.find("*/", at_ + 2);
            at_ = end == std::string_view::npos ? css_.size() : end + 2;
        }
    }

    bool validEscape(std::size_t ahead = 0) const noexcept {
        return peek(ahead) == '\\' && at_ + ahead + 1 < css_.size() && !isNewline(peek(ahead + 1));
    }

    bool startsIdent(std::size_t ahead = 0) const noexcept {
        const char c = peek(ahead);
        if (c == '-') {
            return isNameStart(peek(ahead + 1)) || peek(ahead + 1) == '-' || validEscape(ahead + 1);
        }
        return isNameStart(c) || validEscape(ahead);
    }

    bool startsNumber() const noexcept {
        const char c = peek();
        if (c == '+' || c == '-') {
            return isDigit(peek(1)) || (peek(1) == '.' && isDigit(peek(2)));
        }
        if (c == '.') {
            return isDigit(peek(1));
        }
        return isDigit(c);
    }

    // After the backslash.
    void escape(std::string& out) {
        if (at_ >= css_.size()) {
            appendUtf8(out, 0xFFFD);
            return;
        }
        if (isHexDigit(peek())) {
            std::uint32_t code = 0;
            for (int i = 0; i < 6 && isHexDigit(peek()); ++i) {
                const char c = css_[at_++];
                code = code * 16 +
                       static_cast<std::uint32_t>(isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
            }
            if (peek() == '\r' && peek(1) == '\n') {
                at_ += 2;
            } else if (isWhitespace(peek())) {
                ++at_;
            }
            appendUtf8(out, code);
            return;
        }
        out += css_[at_++];
    }

    std::string name() {
        std::string out;
        while (at_ < css_.size()) {
            if (isNameChar(peek())) {
                out += css_[at_++];
            } else if (validEscape()) {
                ++at_;
                escape(out);
            } else {
                break;
            }
        }
        return out;
    }

    Token numeric() {
        Token token;
        const std::size_t start = at_;
        token.integer = true;
        if (peek() == '+' || peek() == '-') {
            ++at_;
        }
        while (isDigit(peek())) {
            ++at_;
        }
        if (peek() == '.' && isDigit(peek(1))) {
            token.integer = false;
            ++at_;
            while (isDigit(peek())) {
                ++at_;
            }
        }
        if ((peek() == 'e' || peek() == 'E') &&
            (isDigit(peek(1)) || ((peek(1) == '+' || peek(1) == '-') && isDigit(peek(2))))) {
            token.integer = false;
            at_ += 2;
            while (isDigit(peek())) {
                ++at_;
            }
        }
        std::string_view digits = css_.substr(start, at_ - start);
        if (digits.front() == '+') {
            digits.remove_prefix(1);
        }
        std::from_chars(digits.data(), digits.data() + digits.size(), token.number);
        if (startsIdent()) {
            token.type = TokenType::dimension;
            token.value = name();
        } else if (peek() == '%') {
            ++at_;
            token.type = TokenType::percentage;
        } else {
            token.type = TokenType::number;
        }
        return token;
    }

    Token string(char quote) {
        Token token;
        token.type = TokenType::string;
        ++at_;
        while (at_ < css_.size()) {
            const char c = css_[at_];
            if (c == quote) {
                ++at_;
                return token;
            }
            if (isNewline(c)) {
                token.type = TokenType::badString;
                return token;
            }
            if (c == '\\') {
                if (at_ + 1 >= css_.size()) {
                    ++at_;
                } else if (isNewline(css_[at_ + 1])) {
                    at_ +=
                        css_[at_ + 1] == '\r' && peek(2) == '\n' ? std::size_t{3} : std::size_t{2};
                } else {
                    ++at_;
                    escape(token.value);
                }
                continue;
            }
            token.value += c;
            ++at_;
        }
        return token;
    }

    void skipBadUrl() {
        while (at_ < css_.size()) {
            if (peek() == ')') {
                ++at_;
                return;
            }
            if (validEscape()) {
                ++at_;
                std::string ignored;
                escape(ignored);
            } else {
                ++at_;
            }
        }
    }

    // After "url(" and its spaces.
    Token url() {
        Token token;
        token.type = TokenType::url;
        while (at_ < css_.size()) {
            const char c = css_[at_];
            if (c == ')') {
                ++at_;
                return token;
            }
            if (isWhitespace(c)) {
                while (isWhitespace(peek())) {
                    ++at_;
                }
                if (peek() == ')' || at_ >= css_.size()) {
                    continue;
                }
                token.type = TokenType::badUrl;
                skipBadUrl();
                return token;
            }
            if (c == '"' || c == '\'' || c == '(' || (c >= 0 && c < 0x20 && c != '\t') ||
                c == 0x7F) {
                token.type = TokenType::badUrl;
                skipBadUrl();
                return token;
            }
            if (c == '\\') {
                if (!validEscape()) {
                    token.type = TokenType::badUrl;
                    skipBadUrl();
                    return token;
                }
                ++at_;
                escape(token.value);
                continue;
            }
            token.value += c;
            ++at_;
        }
        return token;
    }

    Token identLike() {
        Token token;
        token.value = name();
        if (peek() != '(') {
            token.type = TokenType::ident;
            return token;
        }
        ++at_;
        if (token.value.size() == 3 && (token.value[0] | 0x20) == 'u' &&
            (token.value[1] | 0x20) == 'r' && (token.value[2] | 0x20) == 'l') {
            std::size_t ahead = 0;
            while (isWhitespace(peek(ahead))) {
                ++ahead;
            }
            if (peek(ahead) != '"' && peek(ahead) != '\'') {
                at_ += ahead;
                Token link = url();
                return link;
            }
        }
        token.type = TokenType::function;
        return token;
    }

    Token single(TokenType type) {
        Token token;
        token.type = type;
        ++at_;
        return token;
    }

    Token next() {
        const char c = peek();
        if (isWhitespace(c)) {
            while (isWhitespace(peek())) {
                ++at_;
            }
            Token token;
            token.type = TokenType::whitespace;
            return token;
        }
        switch (c) {
            case '"':
            case '\'':
                return string(c);
            case '#':
                if (isNameChar(peek(1)) || validEscape(1)) {
                    ++at_;
                    Token token;
                    token.type = TokenType::hash;
                    token.value = name();
                    return token;
                }
                return single(TokenType::delim);
            case '(':
                return single(TokenType::openParen);
            case ')':
                return single(TokenType::closeParen);
            case '[':
                return single(TokenType::openSquare);
            case ']':
                return single(TokenType::closeSquare);
            case '{':
                return single(TokenType::openCurly);
            case '}':
                return single(TokenType::closeCurly);
            case ',':
                return single(TokenType::comma);
            case ':':
                return single(TokenType::colon);
            case ';':
                return single(TokenType::semicolon);
            case '+':
            case '.':
                if (startsNumber()) {
                    return numeric();
                }
                return single(TokenType::delim);
            case '-':
                if (startsNumber()) {
                    return numeric();
                }
                if (peek(1) == '-' && peek(2) == '>') {
                    at_ += 3;
                    Token token;
                    token.type = TokenType::cdc;
                    return token;
                }
                if (startsIdent()) {
                    return identLike();
                }
                return single(TokenType::delim);
            case '<':
                if (css_.substr(at_, 4) == "<!--") {
                    at_ += 4;
                    Token token;
                    token.type = TokenType::cdo;
                    return token;
                }
                return single(TokenType::delim);
            case '@':
                if (startsIdent(1)) {
                    ++at_;
                    Token token;
                    token.type = TokenType::atKeyword;
                    token.value = name();
                    return token;
                }
                return single(TokenType::delim);
            case '\\':
                if (validEscape()) {
                    return identLike();
                }
                return single(TokenType::delim);
            default:
                break;
        }
        if (isDigit(c)) {
            return numeric();
        }
        if (isNameStart(c)) {
            return identLike();
        }
        return single(TokenType::delim);
    }

    std::string_view css_;
    std::size_t at_ = 0;
};

}  // namespace

std::vector<Token> tokenize(std::string_view css) {
    return Tokenizer(css).run();
}

Token makeToken(std::string_view text) {
    std::vector<Token> tokens = tokenize(text);
    if (tokens.size() == 1) {
        return std::move(tokens.front());
    }
    Token token;
    token.text = std::string(text);
    return token;
}

bool opensBlock(TokenType type) noexcept {
    return type == TokenType::function || type == TokenType::openParen ||
           type == TokenType::openSquare || type == TokenType::openCurly;
}

TokenType closerOf(TokenType opener) noexcept {
    switch (opener) {
        case TokenType::openSquare:
            return TokenType::closeSquare;
        case TokenType::openCurly:
            return TokenType::closeCurly;
        default:
            return TokenType::closeParen;
    }
}

std::string tokensText(const std::vector<Token>& tokens) {
    std::string out;
    for (const Token& token : tokens) {
        if (token.type == TokenType::whitespace) {
            if (!out.empty() && out.back() != ' ') {
                out += ' ';
            }
            continue;
        }
        out += token.text;
    }
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

}  // namespace telvo::adapt
