#include "css_tree.h"

#include <algorithm>
#include <optional>

#include "ascii_text.h"

namespace telvo::adapt {
namespace {

using Tokens = std::vector<Token>;

class TreeParser {
  public:
    explicit TreeParser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    std::vector<Rule> sheet() {
        std::vector<Rule> rules;
        while (at_ < tokens_.size()) {
            const TokenType type = tokens_[at_].type;
            if (type == TokenType::whitespace || type == TokenType::cdo || type == TokenType::cdc) {
                ++at_;
                continue;
            }
            if (type == TokenType::atKeyword) {
                rules.push_back(atRule());
                continue;
            }
            if (auto rule = qualifiedRule(false)) {
                rules.push_back(std::move(*rule));
            }
        }
        return rules;
    }

  private:
    // Appends the token at the position, with everything up to its closer when it opens one.
    void componentValue(Tokens& out) {
        const TokenType type = tokens_[at_].type;
        out.push_back(tokens_[at_++]);
        if (!opensBlock(type)) {
            return;
        }
        const TokenType closer = closerOf(type);
        while (at_ < tokens_.size() && tokens_[at_].type != closer) {
            componentValue(out);
        }
        if (at_ < tokens_.size()) {
            out.push_back(tokens_[at_++]);
        }
    }

    // The tokens of a block whose "{" was consumed, up to its "}" (consumed).
    Tokens blockTokens() {
        Tokens out;
        while (at_ < tokens_.size() && tokens_[at_].type != TokenType::closeCurly) {
            componentValue(out);
        }
        if (at_ < tokens_.size()) {
            ++at_;
        }
        return out;
    }

    Rule atRule() {
        Rule rule;
        rule.atRule = true;
        rule.offset = tokens_[at_].offset;
        rule.atName = asciiLower(tokens_[at_].value);
        ++at_;
        while (at_ < tokens_.size()) {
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
                rule.items = blockItems(blockTokens());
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
        while (at_ < tokens_.size()) {
            const TokenType type = tokens_[at_].type;
            if (type == TokenType::openCurly) {
                ++at_;
                rule.hasBlock = true;
                rule.items = blockItems(blockTokens());
                return rule;
            }
            if (inBlock && (type == TokenType::semicolon || type == TokenType::closeCurly)) {
                return std::nullopt;
            }
            componentValue(rule.prelude);
        }
        return std::nullopt;
    }

    std::vector<BlockItem> blockItems(Tokens tokens) {
        TreeParser inner(std::move(tokens));
        inner.nested_ = nested_ + 1;
        return inner.items();
    }

    std::vector<BlockItem> items() {
        std::vector<BlockItem> out;
        while (at_ < tokens_.size()) {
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
                for (; end < tokens_.size(); ++end) {
                    const TokenType t = tokens_[end].type;
                    if (depth == 0 && t == TokenType::semicolon) {
                        break;
                    }
                    if (depth == 0 && t == TokenType::openCurly) {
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
            while (at_ < tokens_.size() && tokens_[at_].type != TokenType::semicolon) {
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
        if (tokens_[i].type != TokenType::ident || !isCustomPropertyName(tokens_[i].value)) {
            return false;
        }
        ++i;
        while (i < tokens_.size() && tokens_[i].type == TokenType::whitespace) {
            ++i;
        }
        return i < tokens_.size() && tokens_[i].type == TokenType::colon;
    }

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
        trim();
        // "!" then "important", in any case, ends a value marked important.
        if (value.size() >= 2 && value.back().type == TokenType::ident &&
            asciiLower(value.back().value) == "important") {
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

    Tokens tokens_;
    std::size_t at_ = 0;
    int nested_ = 0;
};

}  // namespace

std::vector<Rule> parseStyleSheet(std::string_view css) {
    return TreeParser(tokenize(css)).sheet();
}

std::string preludeText(const std::vector<Token>& tokens) {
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

bool isCustomPropertyName(std::string_view name) noexcept {
    return name.size() > 2 && name.starts_with("--");
}

}  // namespace telvo::adapt
