/*
 * Turns CSS text into a flat list of tokens in one pass from left to right, working on the bytes
 * of UTF-8. The tokenizer keeps one position in the text: its loop skips comments, picks a reader
 * by the next characters, then stamps the token with its offset and its source text. The readers
 * share that position and leave it just past what they took, which is how the source text of a
 * token is cut out. Malformed input gives bad or delim tokens and the scan goes on. The functions
 * at the end turn tokens back into text, build single tokens and pair openers with closers.
 */
#include "css_tokens.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

#include "base/utf8.h"

namespace telvo::adapt {
namespace {

bool isDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c) noexcept {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Bytes from 0x80 up count, so a name in UTF-8 stays whole though it is read byte by byte. The
// cast is needed because char may be signed, which makes those bytes negative.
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

// An escape's code point; one a sheet may not hold (U+0000, a surrogate, past U+10FFFF) is
// U+FFFD.
void appendEscaped(std::string& out, std::uint32_t code) {
    const bool scalar = code != 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    appendUtf8(out, scalar ? static_cast<char32_t>(code) : U'\uFFFD');
}

// The tokens a character makes alone.
constexpr std::array<std::pair<char, TokenType>, 9> punctuation{{
    {'(', TokenType::openParen},
    {')', TokenType::closeParen},
    {'[', TokenType::openSquare},
    {']', TokenType::closeSquare},
    {'{', TokenType::openCurly},
    {'}', TokenType::closeCurly},
    {',', TokenType::comma},
    {':', TokenType::colon},
    {';', TokenType::semicolon},
}};

// `css_` is a view, so the text must outlive this object; the tokens hold copies and may outlive
// both.
class Tokenizer {
  public:
    explicit Tokenizer(std::string_view css) : css_(css) {}

    std::vector<Token> run() {
        std::vector<Token> tokens;
        while (true) {
            // Comments go before the end test and before `start` is taken, so a sheet that ends in
            // a comment gives no extra token and an offset points at the token itself.
            skipComments();
            if (at_ >= css_.size()) {
                return tokens;
            }
            const std::size_t start = at_;
            Token token = next();
            token.offset = start;
            // Set here whichever reader ran, so the readers leave text and offset alone. For a
            // delim this is where its character is kept, since its value stays empty.
            token.text = std::string(css_.substr(start, at_ - start));
            tokens.push_back(std::move(token));
        }
    }

  private:
    // Past the end this gives '\0', which none of the character tests above accept, so lookahead
    // needs no bounds check. A NUL in the text looks the same, so loops that must reach the real
    // end test `at_` as well.
    char peek(std::size_t ahead = 0) const noexcept {
        return at_ + ahead < css_.size() ? css_[at_ + ahead] : '\0';
    }

    void skipComments() noexcept {
        while (peek() == '/' && peek(1) == '*') {
            const std::size_t end = css_.find("*/", at_ + 2);
            at_ = end == std::string_view::npos ? css_.size() : end + 2;
        }
    }

    // The size test is needed because peek() gives '\0' at the end, which would otherwise pass for
    // an escaped character.
    bool validEscape(std::size_t ahead = 0) const noexcept {
        return peek(ahead) == '\\' && at_ + ahead + 1 < css_.size() && !isNewline(peek(ahead + 1));
    }

    // A hyphen needs a name start, a second hyphen or an escape behind it: "-a" and "--x" start a
    // name, "-5" and a lone "-" do not.
    bool startsIdent(std::size_t ahead = 0) const noexcept {
        const char c = peek(ahead);
        if (c == '-') {
            return isNameStart(peek(ahead + 1)) || peek(ahead + 1) == '-' || validEscape(ahead + 1);
        }
        return isNameStart(c) || validEscape(ahead);
    }

    // A sign or a dot counts only with a digit behind it: "+.5" is a number, "+a" and "." are not.
    // numeric() relies on such a start.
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
            appendUtf8(out, U'\uFFFD');
            return;
        }
        if (isHexDigit(peek())) {
            std::uint32_t code = 0;
            // Six digits at most, so the code fits in 32 bits. `| 0x20` makes a letter lower case:
            // 'B' becomes 'b', which gives 1 + 10 = 11.
            for (int i = 0; i < 6 && isHexDigit(peek()); ++i) {
                const char c = css_[at_++];
                code = code * 16 +
                       static_cast<std::uint32_t>(isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
            }
            // One white space after the digits belongs to the escape and separates it from what
            // follows, "\r\n" counting as one: "\31 0" in a name reads as "10".
            if (peek() == '\r' && peek(1) == '\n') {
                at_ += 2;
            } else if (isWhitespace(peek())) {
                ++at_;
            }
            appendEscaped(out, code);
            return;
        }
        // Copies one byte. The further bytes of a longer UTF-8 character are then read as ordinary
        // ones, so it comes out whole.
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

    // Reads sign, digits, fraction and exponent, then looks for a unit or "%". "+1.5em" gives
    // number 1.5, integer false and the unit "em".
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
        // The "e" needs a digit behind it, or a sign and a digit: "2e3" is 2000, while "2em" keeps
        // its "e" for the unit. A number with an exponent does not count as an integer, even when
        // its value is whole.
        if ((peek() == 'e' || peek() == 'E') &&
            (isDigit(peek(1)) || ((peek(1) == '+' || peek(1) == '-') && isDigit(peek(2))))) {
            token.integer = false;
            // Passes the "e" and the sign or first digit after it, which the condition has
            // checked.
            at_ += 2;
            while (isDigit(peek())) {
                ++at_;
            }
        }
        std::string_view digits = css_.substr(start, at_ - start);
        // std::from_chars reads a leading "-" but rejects a "+".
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

    // Starts at the opening quote. The end of the text closes the string as a quote would, and the
    // token stays a string.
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
            // The line break is not consumed; it becomes the start of the white space token that
            // follows the bad string.
            if (isNewline(c)) {
                token.type = TokenType::badString;
                return token;
            }
            if (c == '\\') {
                // A backslash at the very end adds nothing. One before a line break joins the two
                // lines, and "\r\n" is passed whole, three characters with the backslash.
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

    // Passes the rest of a broken url with its ")", so that its content does not turn up as
    // tokens. Escapes are read and thrown away because an escaped ")" must not end it.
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
                // White space may stand only before the ")" or the end of the text, and the loop
                // then finishes by itself. With anything else behind it the url is bad.
                if (peek() == ')' || at_ >= css_.size()) {
                    continue;
                }
                token.type = TokenType::badUrl;
                skipBadUrl();
                return token;
            }
            // `c >= 0` keeps the bytes of UTF-8 characters, negative where char is signed, from
            // being taken for control characters.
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

    // Gives an ident, a function or an unquoted url, told apart by what follows the name.
    Token identLike() {
        Token token;
        token.value = name();
        if (peek() != '(') {
            token.type = TokenType::ident;
            return token;
        }
        ++at_;
        // Compared after escapes are resolved, in either case. When a quote follows, "url(" stays
        // a function and its string is a token of its own; the position is still just after the
        // "(", so spaces before the quote give a token too.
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

    // A token of `type` that is the next `length` characters.
    Token single(TokenType type, std::size_t length = 1) {
        Token token;
        token.type = type;
        at_ += length;
        return token;
    }

    // A token of `type` whose value is the name after the next character.
    Token named(TokenType type) {
        ++at_;
        Token token;
        token.type = type;
        token.value = name();
        return token;
    }

    // Needs a character at the position and moves past at least one, which is what lets the loop
    // in run() end.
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
        if (const auto alone =
                std::ranges::find(punctuation, c, &std::pair<char, TokenType>::first);
            alone != punctuation.end()) {
            return single(alone->second);
        }
        switch (c) {
            case '"':
            case '\'':
                return string(c);
            case '#':
                // A hash may begin with a digit, as "#123" does, so a name character is enough
                // here, while "@" needs the start of an ident.
                if (isNameChar(peek(1)) || validEscape(1)) {
                    return named(TokenType::hash);
                }
                return single(TokenType::delim);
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
                // Must come before the ident test, since two hyphens also start an ident.
                if (peek(1) == '-' && peek(2) == '>') {
                    return single(TokenType::cdc, 3);
                }
                if (startsIdent()) {
                    return identLike();
                }
                return single(TokenType::delim);
            case '<':
                if (css_.substr(at_, 4) == "<!--") {
                    return single(TokenType::cdo, 4);
                }
                return single(TokenType::delim);
            case '@':
                if (startsIdent(1)) {
                    return named(TokenType::atKeyword);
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
    // Tokenizing gives the type and value that fit the text: "#ff0000" becomes a hash with the
    // value "ff0000". Text that makes no token, or several, becomes a delim holding it whole. The
    // offset counts within `text`, not within a sheet.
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

// A function and "(" both close with ")". Types that open nothing get the same answer, so ask
// opensBlock() first.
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
            // Two white space tokens can meet where a comment stood between them; they still give
            // one space, and leading ones give none.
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
