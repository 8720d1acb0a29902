// The tokens of CSS Syntax Level 3, as the adapt command reads a style sheet: a browser's view of
// the text, with strings, comments, escapes and nested blocks, unlike the filter's scanner.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace telvo::adapt {

enum class TokenType {
    ident,
    function,  // the name and its "("
    atKeyword,
    hash,
    string,
    badString,
    url,
    badUrl,
    delim,
    number,
    percentage,
    dimension,
    whitespace,
    cdo,
    cdc,
    colon,
    semicolon,
    comma,
    openSquare,
    closeSquare,
    openParen,
    closeParen,
    openCurly,
    closeCurly,
};

struct Token {
    TokenType type = TokenType::delim;
    // The token as written in the sheet; a token made by a rewrite holds its own text.
    std::string text;
    // The name of an ident, function, at-keyword or hash, the content of a string or url, the
    // unit of a dimension, each with its escapes resolved.
    std::string value;
    double number = 0;
    bool integer = false;
    std::size_t offset = 0;  // in the sheet
};

// Comments are consumed and give no token; whitespace runs give one token each.
std::vector<Token> tokenize(std::string_view css);

// The tokens as one line of text: each as written, each run of white space one space, trimmed.
std::string tokensText(const std::vector<Token>& tokens);

// A token holding `text` alone, read as a token of its own.
Token makeToken(std::string_view text);

// Whether a token of this type opens a block or a function that the matching token closes.
bool opensBlock(TokenType type) noexcept;
TokenType closerOf(TokenType opener) noexcept;

}  // namespace telvo::adapt
