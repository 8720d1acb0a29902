/*
 * Evaluates the condition of an @supports rule to yes, no or unknown, where unknown means that the
 * tables here cannot settle it. evaluateSupports() starts a ConditionReader on the whole prelude;
 * it reads "not", "and" and "or" from left to right and makes a further reader for each nested
 * group. The innermost parts go to declarationHolds(), which checks a property and value against
 * knownProperties, or to selectorHolds(), which scans the argument of selector(). The first part
 * left unknown is noted as text and reported only if the whole answer is unknown.
 */
#include "supports_condition.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "ascii_text.h"
#include "colour_value.h"
#include "css_tree.h"

namespace telvo::adapt {
namespace {

using Tokens = std::vector<Token>;

// Selects the branch of declarationHolds() that judges a value which is not a single keyword.
enum class ValueKind { keywords, lengthPercentage, number, colour, ratio };

// Names and words are in lower case, because they are compared with text that asciiLower() has
// folded. The word list needs a space at both ends, or listed() misses its first or last word.
struct KnownProperty {
    std::string_view name;
    ValueKind kind;
    // For keywords: the value's words, each one of these; for the others, words also taken.
    std::string_view words;
};

// Properties as current browsers know them, with what they take; the CSS-wide keywords are
// taken by all.
constexpr std::array<KnownProperty, 33> knownProperties{{
    {"display", ValueKind::keywords,
     " none block inline inline-block flex inline-flex grid inline-grid flow-root contents "
     "list-item table inline-table table-row table-cell table-caption table-row-group "
     "table-header-group table-footer-group table-column table-column-group flow "},
    {"position", ValueKind::keywords, " static relative absolute fixed sticky "},
    {"float", ValueKind::keywords, " none left right inline-start inline-end "},
    {"clear", ValueKind::keywords, " none left right both inline-start inline-end "},
    {"visibility", ValueKind::keywords, " visible hidden collapse "},
    {"overflow", ValueKind::keywords, " visible hidden clip scroll auto "},
    {"overflow-x", ValueKind::keywords, " visible hidden clip scroll auto "},
    {"overflow-y", ValueKind::keywords, " visible hidden clip scroll auto "},
    {"object-fit", ValueKind::keywords, " fill contain cover none scale-down "},
    {"text-align", ValueKind::keywords, " left right center justify start end match-parent "},
    {"white-space", ValueKind::keywords, " normal pre nowrap pre-wrap pre-line break-spaces "},
    {"font-style", ValueKind::keywords, " normal italic oblique "},
    {"box-sizing", ValueKind::keywords, " content-box border-box "},
    {"pointer-events", ValueKind::keywords, " auto none "},
    {"appearance", ValueKind::keywords, " none auto "},
    {"text-transform", ValueKind::keywords, " none capitalize uppercase lowercase full-width "},
    {"vertical-align", ValueKind::lengthPercentage,
     " baseline sub super text-top text-bottom middle top bottom "},
    {"gap", ValueKind::lengthPercentage, " normal "},
    {"row-gap", ValueKind::lengthPercentage, " normal "},
    {"column-gap", ValueKind::lengthPercentage, " normal "},
    {"width", ValueKind::lengthPercentage, " auto min-content max-content fit-content "},
    {"height", ValueKind::lengthPercentage, " auto min-content max-content fit-content "},
    {"margin-top", ValueKind::lengthPercentage, " auto "},
    {"padding-top", ValueKind::lengthPercentage, ""},
    {"inset", ValueKind::lengthPercentage, " auto "},
    {"top", ValueKind::lengthPercentage, " auto "},
    {"font-size", ValueKind::lengthPercentage, " small medium large x-large smaller larger "},
    {"line-height", ValueKind::lengthPercentage, " normal "},
    {"opacity", ValueKind::number, ""},
    {"z-index", ValueKind::number, " auto "},
    {"aspect-ratio", ValueKind::ratio, " auto "},
    {"color", ValueKind::colour, " currentcolor "},
    {"background-color", ValueKind::colour, " currentcolor "},
}};

// A unit outside this list makes a length unknown, not wrong: "width: 5px" is yes, "width: 5lh" is
// unknown.
constexpr std::array<std::string_view, 12> lengthUnits{"px", "pt", "pc",  "in", "cm", "mm",
                                                       "q",  "em", "rem", "ex", "ch", "vw"};

// Whether `word` is one of the words of `words`, a list with a space before and after each.
bool listed(std::string_view words, std::string_view word) {
    // Tokens other than identifiers arrive here as an empty word, which is in no list.
    if (word.empty()) {
        return false;
    }
    // A hit inside a longer word is passed over and the search goes on: in the list of "display",
    // "flow" is first found in "flow-root", refused for the "-" after it, and accepted at its own
    // entry further on.
    for (std::size_t at = words.find(word); at != std::string_view::npos;
         at = words.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if (at > 0 && words[at - 1] == ' ' && end < words.size() && words[end] == ' ') {
            return true;
        }
    }
    return false;
}

// The pointers refer to elements of `tokens`, so that vector must outlive the result and stay
// unchanged. The colour branch below also relies on this to get back to an index.
std::vector<const Token*> significant(const Tokens& tokens, std::size_t begin, std::size_t end) {
    std::vector<const Token*> out;
    for (std::size_t i = begin; i < end; ++i) {
        if (tokens[i].type != TokenType::whitespace) {
            out.push_back(&tokens[i]);
        }
    }
    return out;
}

// The declaration "name: value" of [begin, end).
Truth declarationHolds(const Tokens& tokens, std::size_t begin, std::size_t end) {
    // With spaces gone, the name is at 0, the colon at 1 and the value from 2 on. Fewer than three
    // parts means an empty value, as in "(display:)", and the answer is no.
    const std::vector<const Token*> parts = significant(tokens, begin, end);
    if (parts.size() < 3 || parts[0]->type != TokenType::ident ||
        parts[1]->type != TokenType::colon) {
        return Truth::no;
    }
    // A custom property takes any value, so the value is not looked at.
    if (isCustomPropertyName(parts[0]->value)) {
        return Truth::yes;
    }
    const std::string property = asciiLower(parts[0]->value);
    const auto known = std::ranges::find(knownProperties, property, &KnownProperty::name);
    // The table holds only a selection of properties, so a name missing from it proves nothing.
    if (known == knownProperties.end()) {
        return Truth::unknown;
    }
    std::vector<const Token*> value(parts.begin() + 2, parts.end());
    if (value.size() >= 2 && value.back()->type == TokenType::ident &&
        asciiLower(value.back()->value) == "important" &&
        value[value.size() - 2]->type == TokenType::delim && value[value.size() - 2]->text == "!") {
        return Truth::no;
    }
    const auto word = [](const Token* t) {
        return t->type == TokenType::ident ? asciiLower(t->value) : std::string();
    };
    // The CSS-wide keywords count only when they are the whole value.
    if (value.size() == 1 &&
        listed(" inherit initial unset revert revert-layer ", word(value[0]))) {
        return Truth::yes;
    }
    if (value.size() == 1 && value[0]->type == TokenType::ident) {
        if (listed(known->words, word(value[0]))) {
            return Truth::yes;
        }
        return known->kind == ValueKind::keywords || known->kind == ValueKind::number ||
                       known->kind == ValueKind::ratio || known->kind == ValueKind::lengthPercentage
                   ? Truth::no
                   : Truth::unknown;
    }
    switch (known->kind) {
        case ValueKind::keywords:
            // "display: inline flex", two keywords of the newer syntax, and the like.
            return Truth::unknown;
        case ValueKind::lengthPercentage: {
            // Several parts, as in "inset: 0 auto", are not checked one by one and stay undecided.
            if (value.size() != 1) {
                return Truth::unknown;
            }
            const Token& t = *value[0];
            // Zero is the one number that needs no unit as a length, so it is tested before the
            // other numbers: "width: 0" is yes, "width: 5" falls through to no.
            if (t.type == TokenType::number && t.number == 0) {
                return Truth::yes;
            }
            if (t.type == TokenType::percentage) {
                return Truth::yes;
            }
            // "line-height: 1.5" is a plain factor, which the other properties of this kind do not
            // take.
            if (t.type == TokenType::number && property == "line-height") {
                return Truth::yes;
            }
            if (t.type == TokenType::dimension) {
                return std::ranges::find(lengthUnits, asciiLower(t.value)) != lengthUnits.end()
                           ? Truth::yes
                           : Truth::unknown;
            }
            return t.type == TokenType::number || t.type == TokenType::string ? Truth::no
                                                                              : Truth::unknown;
        }
        case ValueKind::number:
            if (value.size() == 1 && value[0]->type == TokenType::number) {
                // "z-index: 2" is yes and "z-index: 1.5" is no, while opacity takes fractions.
                return property == "z-index" && !value[0]->integer ? Truth::no : Truth::yes;
            }
            if (value.size() == 1 && value[0]->type == TokenType::percentage) {
                return property == "opacity" ? Truth::yes : Truth::no;
            }
            return Truth::unknown;
        case ValueKind::ratio:
            // Either a single number, "1.5", or a number, a slash and a number, "16 / 9"; the
            // spaces around the slash are already gone from `value`.
            if ((value.size() == 1 && value[0]->type == TokenType::number) ||
                (value.size() == 3 && value[0]->type == TokenType::number &&
                 value[1]->type == TokenType::delim && value[1]->text == "/" &&
                 value[2]->type == TokenType::number)) {
                return Truth::yes;
            }
            return Truth::unknown;
        case ValueKind::colour: {
            // The colour readers take a range of the original tokens, not the filtered list, so
            // the index is worked out from the pointer. `value` cannot be empty here, since at
            // least three parts were required above.
            const auto first = static_cast<std::size_t>(value.front() - tokens.data());
            // `end` may come after spaces that stand before the closing parenthesis; they are cut
            // off so that the range ends with the colour itself.
            std::size_t last = end;
            while (last > first && tokens[last - 1].type == TokenType::whitespace) {
                --last;
            }
            if (readColour(tokens, first, last) || filterReadsColour(tokens, first, last)) {
                return Truth::yes;
            }
            return Truth::unknown;
        }
    }
    return Truth::unknown;
}

// Pseudo-classes and pseudo-elements current browsers parse in selector().
constexpr std::string_view knownPseudos =
    " hover active focus focus-visible focus-within visited link any-link checked disabled "
    "enabled required optional invalid valid placeholder-shown first-child last-child only-child "
    "first-of-type last-of-type only-of-type nth-child nth-last-child nth-of-type "
    "nth-last-of-type empty root target not is where has lang dir default indeterminate "
    "read-only read-write autofill user-invalid user-valid defined modal open popover-open "
    "before after first-line first-letter marker placeholder selection backdrop "
    "file-selector-button ";

// Scans token by token rather than parsing the selector's structure. Kinds of token that the
// switch does not name, such as a comma, make the answer unknown.
Truth selectorHolds(const Tokens& tokens, std::size_t begin, std::size_t end) {
    bool any = false;
    for (std::size_t i = begin; i < end; ++i) {
        const Token& t = tokens[i];
        switch (t.type) {
            case TokenType::whitespace:
            case TokenType::hash:
            case TokenType::openSquare:
            case TokenType::closeSquare:
            case TokenType::string:
            case TokenType::closeParen:
            case TokenType::number:
            case TokenType::dimension:
                break;
            case TokenType::ident:
                any = true;
                break;
            case TokenType::delim:
                any = any || t.text == "*";
                // A delimiter outside this set, such as the nesting "&", is left undecided rather
                // than refused.
                if (std::string_view(".*>+~=|^$").find(t.text) == std::string_view::npos) {
                    return Truth::unknown;
                }
                break;
            case TokenType::colon: {
                // A second colon is skipped, so ":before" and "::before" are looked up under the
                // same name. A colon with no name after it cannot be parsed, hence no.
                std::size_t next = i + 1;
                if (next < end && tokens[next].type == TokenType::colon) {
                    ++next;
                }
                if (next >= end || (tokens[next].type != TokenType::ident &&
                                    tokens[next].type != TokenType::function)) {
                    return Truth::no;
                }
                if (!listed(knownPseudos, asciiLower(tokens[next].value))) {
                    return Truth::unknown;
                }
                // Jumps to the pseudo's name, which is now dealt with. For a function such as
                // ":nth-child(2n)" the loop then goes on through its argument and closing
                // parenthesis.
                i = next;
                any = true;
                break;
            }
            default:
                return Truth::unknown;
        }
    }
    return any ? Truth::yes : Truth::no;
}

// A recursive-descent reader over the tokens [begin, end). at_ only moves forward, and each method
// leaves it behind what it has read, so the order of the calls is the grammar.
class ConditionReader {
  public:
    ConditionReader(const Tokens& tokens, std::size_t begin, std::size_t end, int depth)
        : tokens_(tokens), at_(begin), end_(end), depth_(depth) {}

    Truth read() {
        const Truth result = condition();
        skip();
        // Anything left over makes the condition invalid, and so no, even when the part that was
        // read holds: "(display: block) foo" is no.
        return at_ == end_ ? result : Truth::no;
    }

    // The first part that came out unknown, as text. It can be set although the whole answer is
    // yes or no.
    std::string problem;

  private:
    void skip() {
        while (at_ < end_ && tokens_[at_].type == TokenType::whitespace) {
            ++at_;
        }
    }

    // Moves on only when the word matches, so that condition() can try "and" and then "or" at the
    // same place.
    bool keyword(std::string_view word) {
        skip();
        if (at_ < end_ && tokens_[at_].type == TokenType::ident &&
            asciiLower(tokens_[at_].value) == word) {
            ++at_;
            return true;
        }
        return false;
    }

    Truth condition() {
        // "not" takes a single operand. In "not (a: b) and (c: d)" the rest from "and" on is left
        // unread, and read() answers no.
        if (keyword("not")) {
            const Truth inner = inParens();
            // The opposite of unknown is still unknown.
            return inner == Truth::unknown ? inner : inner == Truth::yes ? Truth::no : Truth::yes;
        }
        Truth result = inParens();
        std::string joiner;
        for (;;) {
            const bool isAnd = keyword("and");
            const bool isOr = !isAnd && keyword("or");
            if (!isAnd && !isOr) {
                return result;
            }
            // "and" and "or" do not mix without parentheses.
            if (!joiner.empty() && joiner != (isAnd ? "and" : "or")) {
                return Truth::no;
            }
            joiner = isAnd ? "and" : "or";
            // The operand is read even when `result` is already settled, because at_ has to move
            // past it.
            const Truth next = inParens();
            if (isAnd) {
                // One no settles "and" whatever the other side is: no with unknown gives no, yes
                // with unknown gives unknown.
                result = result == Truth::no || next == Truth::no             ? Truth::no
                         : result == Truth::unknown || next == Truth::unknown ? Truth::unknown
                                                                              : Truth::yes;
            } else {
                // The mirror image for "or": yes with unknown gives yes, no with unknown gives
                // unknown.
                result = result == Truth::yes || next == Truth::yes           ? Truth::yes
                         : result == Truth::unknown || next == Truth::unknown ? Truth::unknown
                                                                              : Truth::no;
            }
        }
    }

    // Stops at end_, not at the end of the token vector, so a nested reader cannot pick up a
    // bracket of the group around it. Returning end_ means that none was found.
    std::size_t closeOf(std::size_t open) const {
        int depth = 0;
        for (std::size_t i = open; i < end_; ++i) {
            if (opensBlock(tokens_[i].type)) {
                ++depth;
            } else if (tokens_[i].type == TokenType::closeParen ||
                       tokens_[i].type == TokenType::closeSquare ||
                       tokens_[i].type == TokenType::closeCurly) {
                if (--depth == 0) {
                    return i;
                }
            }
        }
        return end_;
    }

    Truth inParens() {
        skip();
        if (at_ >= end_) {
            return Truth::no;
        }
        const Token& open = tokens_[at_];
        const std::size_t close = closeOf(at_);
        if (close >= end_) {
            return Truth::no;
        }
        const std::size_t inner = at_ + 1;
        // Moved on before the operand is judged, so that every return below leaves at_ just behind
        // the closing bracket. `inner` and `close` keep the range.
        at_ = close + 1;
        if (open.type == TokenType::function) {
            const std::string name = asciiLower(open.value);
            if (name == "selector") {
                const Truth truth = selectorHolds(tokens_, inner, close);
                note(truth, "selector(", inner, close);
                return truth;
            }
            // Any other function, such as font-tech(), may well be supported, so it is undecided
            // and not no.
            note(Truth::unknown, name + "(", inner, close);
            return Truth::unknown;
        }
        if (open.type != TokenType::openParen) {
            return Truth::no;
        }
        const std::vector<const Token*> parts = significant(tokens_, inner, close);
        // A group that begins with "(", a function or "not" is a condition in its own right, as in
        // "(not (display: grid))"; otherwise it is read as a declaration.
        const bool nested =
            !parts.empty() &&
            (parts[0]->type == TokenType::openParen || parts[0]->type == TokenType::function ||
             (parts[0]->type == TokenType::ident && asciiLower(parts[0]->value) == "not"));
        if (nested && depth_ < maxDepth) {
            // The nested reader sees only the tokens between the parentheses and has to use them
            // all up. Its note is taken over only when no earlier part has left one.
            ConditionReader reader(tokens_, inner, close, depth_ + 1);
            const Truth truth = reader.read();
            if (problem.empty()) {
                problem = reader.problem;
            }
            return truth;
        }
        // At the depth limit the group is left undecided instead of recursing further, which
        // bounds the use of the stack.
        if (nested) {
            return Truth::unknown;
        }
        const Truth truth = declarationHolds(tokens_, inner, close);
        note(truth, "(", inner, close);
        return truth;
    }

    // What is undecided, as written: `opening`, the tokens [begin, end) and ")".
    void note(Truth truth, std::string_view opening, std::size_t begin, std::size_t end) {
        // Later undecided parts are ignored, so the report names the first one in reading order.
        if (truth != Truth::unknown || !problem.empty()) {
            return;
        }
        problem.assign(opening);
        problem += text(begin, end);
        problem += ')';
    }

    // Copies the range, because tokensText() is given a token vector of its own.
    std::string text(std::size_t begin, std::size_t end) const {
        return tokensText(Tokens(tokens_.begin() + static_cast<std::ptrdiff_t>(begin),
                                 tokens_.begin() + static_cast<std::ptrdiff_t>(end)));
    }

    // The outermost reader has depth 0 and groups are entered while depth_ is below 32, so at most
    // 33 readers are alive at once.
    static constexpr int maxDepth = 32;
    // Shared by all nested readers, which is why their positions are indices into the same
    // prelude. It must outlive them.
    const Tokens& tokens_;
    std::size_t at_;
    std::size_t end_;
    int depth_;
};

}  // namespace

// An empty prelude has no operand to read and answers no.
SupportsAnswer evaluateSupports(const std::vector<Token>& prelude) {
    ConditionReader reader(prelude, 0, prelude.size(), 0);
    SupportsAnswer answer;
    answer.truth = reader.read();
    // A note is dropped when the answer did not depend on it: "(display: block) or (foo: bar)" is
    // yes, although "(foo: bar)" was noted on the way.
    if (answer.truth == Truth::unknown) {
        answer.problem = reader.problem;
    }
    return answer;
}

}  // namespace telvo::adapt
