/*
 * Replaces the var() references in a token list by the tokens they stand for, looking first in a
 * selector's own custom properties and then in the root's. substitute() makes one Resolver per
 * call; its resolve() copies plain tokens and hands each var() name to property(), which picks the
 * scope and calls resolve() again on the value found there. The stack active_ is shared by this
 * recursion and reveals cycles and overlong chains. A failure travels up as an empty optional with
 * its reason in `problem`, until a fallback takes over or the whole value fails.
 */
#include "custom_properties.h"

#include <algorithm>

#include "ascii_text.h"

namespace telvo::adapt {
namespace {

using Tokens = std::vector<Token>;

// Browsers bound substitution too: a chain of references as long as the sheet, or values that
// double at every step, would exhaust the stack or the memory.
constexpr std::size_t maxChain = 64;
// A one-token value doubled at each step holds exactly 65536 tokens after 16 steps, which still
// passes; the 17th is refused, well before maxChain is reached.
constexpr std::size_t maxTokens = 65536;

// The token at `open` must itself open a block, or the count starts wrong. An unclosed block
// yields tokens.size(), so a var() cut off by the end of the value is read as ending there.
std::size_t matchingClose(const Tokens& tokens, std::size_t open) {
    std::size_t depth = 0;
    for (std::size_t i = open; i < tokens.size(); ++i) {
        if (opensBlock(tokens[i].type)) {
            ++depth;
        } else if (tokens[i].type == TokenType::closeParen ||
                   tokens[i].type == TokenType::closeSquare ||
                   tokens[i].type == TokenType::closeCurly) {
            if (--depth == 0) {
                return i;
            }
        }
    }
    return tokens.size();
}

class Resolver {
  public:
    Resolver(const CustomScope* own, const CustomScope& root) : own_(own), root_(root) {}

    // Each property's state while it is resolved, so that a cycle is seen.
    std::optional<Tokens> resolve(const Tokens& value, bool inRoot, std::string& problem,
                                  bool& changed) {
        Tokens out;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const Token& token = value[i];
            if (token.type != TokenType::function || asciiLower(token.value) != "var") {
                out.push_back(token);
                continue;
            }
            changed = true;
            const std::size_t close = matchingClose(value, i);
            std::size_t at = i + 1;
            while (at < close && value[at].type == TokenType::whitespace) {
                ++at;
            }
            if (at >= close || value[at].type != TokenType::ident) {
                problem = "a var() without a custom property name";
                return std::nullopt;
            }
            const std::string name = value[at].value;
            ++at;
            while (at < close && value[at].type == TokenType::whitespace) {
                ++at;
            }
            std::optional<Tokens> fallback;
            if (at < close && value[at].type == TokenType::comma) {
                // "var(--x,)" gives a fallback that is present but empty: it resolves to no
                // tokens, which differs from having no fallback.
                fallback = Tokens(value.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                                  value.begin() + static_cast<std::ptrdiff_t>(close));
            }
            std::optional<Tokens> replacement = property(name, inRoot, problem);
            if (!replacement && fallback) {
                replacement = resolve(*fallback, inRoot, problem, changed);
            }
            if (!replacement) {
                // property() gives no reason for an unknown name, so it is worded here. A reason
                // already set is kept: with neither defined, "var(--a, var(--b))" reports --b.
                if (problem.empty()) {
                    problem = "\"" + name + "\" is not defined";
                }
                return std::nullopt;
            }
            // A fallback that worked leaves behind the reason why the property failed; it must not
            // outlive this reference.
            problem.clear();
            if (out.size() + replacement->size() > maxTokens) {
                problem =
                    "its substituted value grows beyond " + std::to_string(maxTokens) + " tokens";
                return std::nullopt;
            }
            out.insert(out.end(), replacement->begin(), replacement->end());
            i = close;
        }
        return out;
    }

  private:
    std::optional<Tokens> property(const std::string& name, bool inRoot, std::string& problem) {
        const CustomScope* scope = nullptr;
        bool rootScope = inRoot;
        if (!inRoot && own_ != nullptr && own_->contains(name)) {
            scope = own_;
        } else if (root_.contains(name)) {
            scope = &root_;
            // From here on references are looked up in the root alone, since a root value cannot
            // see the selector's properties.
            rootScope = true;
        }
        if (scope == nullptr) {
            return std::nullopt;
        }
        // The prefix keeps the same name in two scopes apart: own --a using root --b, which uses
        // root --a, gives "o--a", "r--b", "r--a" and is no cycle.
        const std::string key = (rootScope ? "r" : "o") + name;
        if (std::ranges::find(active_, key) != active_.end()) {
            problem = "\"" + name + "\" refers to itself";
            return std::nullopt;
        }
        if (active_.size() >= maxChain) {
            problem = "\"" + name + "\" is reached through more than " + std::to_string(maxChain) +
                      " references";
            return std::nullopt;
        }
        active_.push_back(key);
        bool changed = false;
        std::string inner;
        std::optional<Tokens> value = resolve(scope->at(name), rootScope, inner, changed);
        // Popped on failure too, so that a second reference beside this one is not taken for a
        // cycle.
        active_.pop_back();
        if (!value) {
            problem = inner;
            return std::nullopt;
        }
        // Spaces around a substituted value are not part of it.
        while (!value->empty() && value->front().type == TokenType::whitespace) {
            value->erase(value->begin());
        }
        while (!value->empty() && value->back().type == TokenType::whitespace) {
            value->pop_back();
        }
        return value;
    }

    const CustomScope* own_;
    const CustomScope& root_;
    std::vector<std::string> active_;
};

}  // namespace

Substitution substitute(const std::vector<Token>& value, const CustomScope* own,
                        const CustomScope& root) {
    Substitution out;
    Resolver resolver(own, root);
    auto resolved = resolver.resolve(value, false, out.problem, out.changed);
    if (resolved) {
        out.value = std::move(*resolved);
        out.resolved = true;
        out.problem.clear();
    }
    return out;
}

}  // namespace telvo::adapt
