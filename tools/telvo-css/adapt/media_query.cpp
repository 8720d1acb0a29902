/*
 * Decides whether a media query list holds for one medium by looking at media types only.
 * mediaApplies() cuts the list at its commas and joins the answers of queryApplies() with "or";
 * that function reduces a query to lower-case words, takes off a leading "not" or "only" and
 * leaves the one remaining word to typeMatches().
 */
#include "media_query.h"

#include "ascii_text.h"

namespace telvo::adapt {
namespace {

bool typeMatches(std::string_view type, Medium medium) {
    if (type == "all") {
        return true;
    }
    switch (medium) {
        case Medium::print:
            return type == "print";
        case Medium::screen:
            return type == "screen";
        case Medium::all:
            return false;
    }
    return false;
}

bool queryApplies(const std::vector<Token>& query, Medium medium) {
    std::vector<std::string> words;
    for (const Token& token : query) {
        if (token.type == TokenType::whitespace) {
            continue;
        }
        if (token.type != TokenType::ident) {
            // A feature in parentheses, or anything else the list does not read as a type.
            return false;
        }
        words.push_back(asciiLower(token.value));
    }
    bool negated = false;
    std::size_t i = 0;
    if (i < words.size() && (words[i] == "not" || words[i] == "only")) {
        negated = words[i] == "not";
        ++i;
    }
    // Exactly one word must remain. This also turns away an empty query and a lone "not", so
    // words[i] below is in range.
    if (i + 1 != words.size()) {
        return false;
    }
    const bool matches = typeMatches(words[i], medium);
    if (!negated) {
        return matches;
    }
    // "not all" applies nowhere; "not screen" applies to print, not to every medium.
    return !matches && medium != Medium::all;
}

}  // namespace

bool mediaApplies(const std::vector<Token>& prelude, Medium medium) {
    std::vector<Token> query;
    bool any = false;
    // A blank prelude applies, but a lone "," does not: it makes two empty queries, and neither
    // holds.
    bool empty = true;
    for (const Token& token : prelude) {
        if (token.type == TokenType::comma) {
            any = any || queryApplies(query, medium);
            query.clear();
            empty = false;
            continue;
        }
        if (token.type != TokenType::whitespace) {
            empty = false;
        }
        query.push_back(token);
    }
    if (empty) {
        return true;
    }
    // No comma follows the last query, so it is judged here.
    return any || queryApplies(query, medium);
}

}  // namespace telvo::adapt
