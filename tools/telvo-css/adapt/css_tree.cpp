/*
 * Builds a tree of rules and declarations out of the token list by recursive descent. A rule
 * gathers its prelude, finds where its block ends and hands that range to a new parser one level
 * deeper, which sorts the content into declarations and nested rules. The parsers share one token
 * vector and differ in range and depth, while the tree holds copies of the tokens and so outlives
 * the vector. Brackets are matched with a stack of awaited closers, and the recursion stops at a
 * fixed depth.
 */
#include "css_tree.h"

#include <algorithm>
#include <optional>

#include "ascii_text.h"

namespace telvo::adapt {
namespace {

using Tokens = std::vector<Token>;

// The sheet is level 0 and a block's content one level more than what holds it. A block met at
// level 32 gives no items, though its rule still has hasBlock set.
constexpr int maxNesting = 32;

// Moves `at_` towards `end_`, both indexes into the shared vector. The methods that read one
// construct expect a token at the position.
class TreeParser {
  public:
    // Reads tokens [begin, end) of `tokens`, which outlives the parser.
    TreeParser(const Tokens& tokens, std::size_t begin, std::size_t end, int nested)
        : tokens_(tokens), at_(begin), end_(end), nested_(nested) {}

    std::vector<Rule> sheet() {
        std::vector<Rule> rules;
        while (at_ < end_) {
            const TokenType type = tokens_[at_].type;
            // "<!--" and "-->" are passed over between top-level rules; inside a block they get no
            // such treatment.
            if (type == TokenType::whitespace || type == TokenType::cdo || type == TokenType::cdc) {
                ++at_;
                continue;
            }
            if (type == TokenType::atKeyword) {
                rules.push_back(atRule());
                continue;
            }
            // At this level a ";" does not end a prelude but becomes part of it. No rule means the
            // tokens ran out, so the loop ends as well.
            if (auto rule = qualifiedRule(false)) {
                rules.push_back(std::move(*rule));
            }
        }
        return rules;
    }

  private:
    // Appends the token at the position, with everything up to its closer when it opens one.
    // Iterative: a hostile sheet may nest brackets as deep as it is long.
    void componentValue(Tokens& out) {
        // The closers still awaited, innermost last; a closer that is not the innermost is copied
        // as content. For "rgb(1, 2)" the function token pushes ")" and copying goes on until that
        // ")" pops it. A token that opens nothing leaves the stack empty, so the loop ends after
        // one turn.
        std::vector<TokenType> closers;
        do {
            const TokenType type = tokens_[at_].type;
            out.push_back(tokens_[at_++]);
            if (!closers.empty() && type == closers.back()) {
                closers.pop_back();
            } else if (opensBlock(type)) {
                closers.push_back(closerOf(type));
            }
        } while (!closers.empty() && at_ < end_);
    }

    // The tokens of a block whose "{" was consumed, up to its "}" (consumed), as a range.
    std::pair<std::size_t, std::size_t> blockRange() {
        const std::size_t begin = at_;
        std::vector<TokenType> closers;
        // A "}" ends the block only when no inner bracket is open, so the "}" of a nested block,
        // or one inside "(", is passed over.
        while (at_ < end_ && (!closers.empty() || tokens_[at_].type != TokenType::closeCurly)) {
            const TokenType type = tokens_[at_++].type;
            if (!closers.empty() && type == closers.back()) {
                closers.pop_back();
            } else if (opensBlock(type)) {
                closers.push_back(closerOf(type));
            }
        }
        // Taken before the "}" is passed, so the range leaves it out. A block that is not closed
        // runs to the end of the tokens.
        const std::size_t end = at_;
        if (at_ < end_) {
            ++at_;
        }
        return {begin, end};
    }

    // An at-rule without a block is kept, whether a ";" or the end of the tokens finishes it; a
    // qualified rule is not. The prelude is not trimmed: "@media print {" gives white space,
    // "print", white space.
    Rule atRule() {
        Rule rule;
        rule.atRule = true;
        rule.offset = tokens_[at_].offset;
        rule.atName = asciiLower(tokens_[at_].value);
        ++at_;
        while (at_ < end_) {
            const TokenType type = tokens_[at_].type;
            if (type == TokenType::semicolon) {
                ++at_;
                return rule;
            }
            if (type == TokenType::closeCurly && nested_ > 0) {
                return rule;
            }
            if (type == TokenType::openCurly) {
                ++at_;
                rule.hasBlock = true;
                // blockRange() moves this parser past the block before the content is read, so the
                // position is right even when the depth limit leaves the content out.
                rule.items = blockItems(blockRange());
                return rule;
            }
            componentValue(rule.prelude);
        }
        return rule;
    }

    // A rule whose prelude starts at the position; none when the text ends before its block.
    // Inside a block a ";" ends a prelude that is no rule.
    std::optional<Rule> qualifiedRule(bool inBlock) {
        Rule rule;
        rule.offset = tokens_[at_].offset;
        while (at_ < end_) {
            const TokenType type = tokens_[at_].type;
            if (type == TokenType::openCurly) {
                ++at_;
                rule.hasBlock = true;
                rule.items = blockItems(blockRange());
                return rule;
            }
            if (inBlock && (type == TokenType::semicolon || type == TokenType::closeCurly)) {
                return std::nullopt;
            }
            // Takes a bracketed group whole, so a "{" or ";" inside "(...)" or "[...]" does not
            // end the prelude.
            componentValue(rule.prelude);
        }
        return std::nullopt;
    }

    std::vector<BlockItem> blockItems(std::pair<std::size_t, std::size_t> range) {
        // Deeper blocks than any sheet needs are read as empty, so that the depth of the
        // parse, and of what walks its tree, stays bounded.
        if (nested_ >= maxNesting) {
            return {};
        }
        TreeParser inner(tokens_, range.first, range.second, nested_ + 1);
        return inner.items();
    }

    // Looks ahead without moving `at_` to see whether ";" or "{" comes first at this level, then
    // reads the same tokens again as a declaration or as a rule.
    std::vector<BlockItem> items() {
        std::vector<BlockItem> out;
        while (at_ < end_) {
            const TokenType type = tokens_[at_].type;
            if (type == TokenType::whitespace || type == TokenType::semicolon) {
                ++at_;
                continue;
            }
            if (type == TokenType::atKeyword) {
                BlockItem item;
                item.rule = std::make_unique<Rule>(atRule());
                out.push_back(std::move(item));
                continue;
            }
            // A declaration ends at the first ";" of its level, a nested rule's prelude at "{".
            std::size_t end = at_;
            bool isRule = false;
            {
                std::size_t depth = 0;
                for (; end < end_; ++end) {
                    const TokenType t = tokens_[end].type;
                    if (depth == 0 && t == TokenType::semicolon) {
                        break;
                    }
                    if (depth == 0 && t == TokenType::openCurly) {
                        // In "a:hover { color: red }" the "{" comes first and makes it a rule; in
                        // "color: red; a {}" the ";" comes first, so "color: red" is read as a
                        // declaration.
                        isRule = !looksLikeDeclaration(at_);
                        break;
                    }
                    if (opensBlock(t)) {
                        ++depth;
                    } else if (depth > 0 &&
                               (t == TokenType::closeParen || t == TokenType::closeSquare ||
                                t == TokenType::closeCurly)) {
                        --depth;
                    }
                }
            }
            if (isRule) {
                if (auto rule = qualifiedRule(true)) {
                    BlockItem item;
                    item.rule = std::make_unique<Rule>(std::move(*rule));
                    out.push_back(std::move(item));
                }
                continue;
            }
            Tokens text;
            // A ";" inside brackets stays in the value. The ";" that ends the text is left for the
            // outer loop to pass, and text that is no declaration is dropped there without
            // stopping the block.
            while (at_ < end_ && tokens_[at_].type != TokenType::semicolon) {
                componentValue(text);
            }
            if (auto declaration = parseDeclaration(text)) {
                BlockItem item;
                item.declaration = std::make_unique<Declaration>(std::move(*declaration));
                out.push_back(std::move(item));
            }
        }
        return out;
    }

    // A custom property's value may hold a block: "--x: { ... }" stays a declaration.
    bool looksLikeDeclaration(std::size_t from) const {
        std::size_t i = from;
        // An ordinary name before a colon is not enough, because a selector such as "a:hover"
        // starts the same way.
        if (tokens_[i].type != TokenType::ident || !isCustomPropertyName(tokens_[i].value)) {
            return false;
        }
        ++i;
        while (i < end_ && tokens_[i].type == TokenType::whitespace) {
            ++i;
        }
        return i < end_ && tokens_[i].type == TokenType::colon;
    }

    // Expects a name, optional white space and a colon at the start of `text`, and gives none
    // otherwise. An empty value is accepted, as in "--x:".
    static std::optional<Declaration> parseDeclaration(Tokens& text) {
        std::size_t i = 0;
        if (text.empty() || text[i].type != TokenType::ident) {
            return std::nullopt;
        }
        Declaration declaration;
        declaration.name = text[i].value;
        declaration.offset = text[i].offset;
        ++i;
        while (i < text.size() && text[i].type == TokenType::whitespace) {
            ++i;
        }
        if (i == text.size() || text[i].type != TokenType::colon) {
            return std::nullopt;
        }
        ++i;
        Tokens value(text.begin() + static_cast<std::ptrdiff_t>(i), text.end());
        const auto trim = [&value] {
            while (!value.empty() && value.back().type == TokenType::whitespace) {
                value.pop_back();
            }
        };
        // Trailing spaces go first, because "important" is looked for in the last token.
        trim();
        // "!" then "important", in any case, ends a value marked important.
        if (value.size() >= 2 && value.back().type == TokenType::ident &&
            asciiLower(value.back().value) == "important") {
            // Steps back over white space to the "!". "red ! important" is five tokens: the search
            // starts at index 3, stops at 2, and the cut leaves "red" and a space, which the
            // second trim removes.
            std::size_t bang = value.size() - 2;
            while (bang > 0 && value[bang].type == TokenType::whitespace) {
                --bang;
            }
            if (value[bang].type == TokenType::delim && value[bang].text == "!") {
                value.resize(bang);
                declaration.important = true;
                trim();
            }
        }
        while (!value.empty() && value.front().type == TokenType::whitespace) {
            value.erase(value.begin());
        }
        declaration.value = std::move(value);
        return declaration;
    }

    const Tokens& tokens_;
    std::size_t at_;
    std::size_t end_;
    int nested_;
};

}  // namespace

std::vector<Rule> parseStyleSheet(std::string_view css) {
    // Must be a named variable that lives through the parse, since the parser holds a reference to
    // it.
    const Tokens tokens = tokenize(css);
    return TreeParser(tokens, 0, tokens.size(), 0).sheet();
}

bool isCustomPropertyName(std::string_view name) noexcept {
    // "--" alone does not count, hence more than two characters.
    return name.size() > 2 && name.starts_with("--");
}

}  // namespace telvo::adapt
