/*
 * Rewrites the tokens of one CSS declaration value into forms a more limited filter can read, and
 * answers questions about properties for the cascade. rewriteValue hands the value to a Rewriter,
 * which walks it once from left to right, replaces components in place and records each
 * replacement as a change, or as a finding where the result may behave differently. A calc() goes
 * through CalcReader, which works in points and gives up on the whole expression as soon as one
 * part does not resolve. The remaining functions are stateless lookups over constant tables,
 * compared exactly, so property and unit names must arrive in lower case.
 */
#include "value_rewrite.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "ascii_text.h"
#include "colour_value.h"

namespace telvo::adapt {
namespace {

using Tokens = std::vector<Token>;

// Properties whose value is a length, or whose terms are (the box shorthands, border): a bare
// 0 there is no length to the filter and gets a unit.
constexpr std::array<std::string_view, 45> lengthProperties{"border-spacing",
                                                            "border-top-width",
                                                            "border-right-width",
                                                            "border-bottom-width",
                                                            "border-left-width",
                                                            "border-width",
                                                            "border",
                                                            "border-top",
                                                            "border-right",
                                                            "border-bottom",
                                                            "border-left",
                                                            "bottom",
                                                            "font-size",
                                                            "height",
                                                            "left",
                                                            "letter-spacing",
                                                            "margin",
                                                            "margin-top",
                                                            "margin-right",
                                                            "margin-bottom",
                                                            "margin-left",
                                                            "max-height",
                                                            "max-width",
                                                            "min-height",
                                                            "min-width",
                                                            "outline-width",
                                                            "padding",
                                                            "padding-top",
                                                            "padding-right",
                                                            "padding-bottom",
                                                            "padding-left",
                                                            "right",
                                                            "text-indent",
                                                            "top",
                                                            "width",
                                                            "word-spacing",
                                                            "line-height",
                                                            "font",
                                                            "outline",
                                                            "column-gap",
                                                            "row-gap",
                                                            "gap",
                                                            "border-radius",
                                                            "flex-basis",
                                                            "inset"};

// Only in these properties are hashes, identifiers and functions tried as colours. The shorthands
// are listed too, since a colour may stand among their other terms; a word that readColour does
// not take is left alone.
constexpr std::array<std::string_view, 17> colourProperties{"color",
                                                            "background-color",
                                                            "background",
                                                            "border-color",
                                                            "border-top-color",
                                                            "border-right-color",
                                                            "border-bottom-color",
                                                            "border-left-color",
                                                            "border",
                                                            "border-top",
                                                            "border-right",
                                                            "border-bottom",
                                                            "border-left",
                                                            "outline-color",
                                                            "outline",
                                                            "text-decoration-color",
                                                            "text-decoration"};

struct Shorthand {
    std::string_view name;
    // Sized for "border", which fills all twelve places. Shorter lists leave empty views at the
    // end, and longhandsOf skips those.
    std::array<std::string_view, 12> longhands;
};

// Each entry lists final longhands, never another shorthand: "border" names the twelve side
// properties rather than "border-top" and the like. longhandsOf therefore expands once, without
// recursion, and a new entry has to keep to this.
constexpr std::array<Shorthand, 14> shorthands{{
    {"margin", {"margin-top", "margin-right", "margin-bottom", "margin-left"}},
    {"padding", {"padding-top", "padding-right", "padding-bottom", "padding-left"}},
    {"border-width",
     {"border-top-width", "border-right-width", "border-bottom-width", "border-left-width"}},
    {"border-style",
     {"border-top-style", "border-right-style", "border-bottom-style", "border-left-style"}},
    {"border-color",
     {"border-top-color", "border-right-color", "border-bottom-color", "border-left-color"}},
    {"border-top", {"border-top-width", "border-top-style", "border-top-color"}},
    {"border-right", {"border-right-width", "border-right-style", "border-right-color"}},
    {"border-bottom", {"border-bottom-width", "border-bottom-style", "border-bottom-color"}},
    {"border-left", {"border-left-width", "border-left-style", "border-left-color"}},
    {"border",
     {"border-top-width", "border-right-width", "border-bottom-width", "border-left-width",
      "border-top-style", "border-right-style", "border-bottom-style", "border-left-style",
      "border-top-color", "border-right-color", "border-bottom-color", "border-left-color"}},
    {"font",
     {"font-style", "font-variant", "font-weight", "font-size", "line-height", "font-family"}},
    {"background",
     {"background-color", "background-image", "background-repeat", "background-attachment",
      "background-position"}},
    {"list-style", {"list-style-type", "list-style-position", "list-style-image"}},
    {"text-decoration", {"text-decoration-line", "text-decoration-color", "text-decoration-style"}},
}};

template <std::size_t N>
bool holds(const std::array<std::string_view, N>& list, std::string_view name) {
    // The comparison is exact, so a name with an upper-case letter is not found.
    return std::ranges::find(list, name) != list.end();
}

// Factors that turn a unit into points, built on 72 points to the inch. A unit that depends on its
// context, such as "em" or "vw", gives none, and callers then leave the value as it was written.
// The unit must be in lower case.
std::optional<double> unitPoints(std::string_view unit, double rootPoints) {
    if (unit == "pt") {
        return 1.0;
    }
    if (unit == "px") {
        // CSS fixes 96px to the inch, so one px is 72 / 96 = 0.75 points.
        return 0.75;
    }
    if (unit == "pc") {
        return 12.0;
    }
    if (unit == "in") {
        return 72.0;
    }
    if (unit == "cm") {
        return 72 / 2.54;
    }
    if (unit == "mm") {
        return 7.2 / 2.54;
    }
    // A q is a quarter of a millimetre: 7.2 / 4 = 1.8 over 2.54.
    if (unit == "q") {
        return 1.8 / 2.54;
    }
    if (unit == "rem") {
        return rootPoints;
    }
    return std::nullopt;
}

Token lengthToken(double points, std::string_view unit = "pt") {
    // The number passes through numberText, so a length is rounded to four decimals here and not
    // during the calculation before it.
    return makeToken(numberText(points) + std::string(unit));
}

// The index after the component value that starts at `at`.
std::size_t componentEnd(const Tokens& tokens, std::size_t at) {
    // The closers still awaited, innermost last. A block ends only when the stack is empty again,
    // so for "calc((1px + 2px) * 2)" the first closing parenthesis pops the inner entry and the
    // scan goes on to the last one.
    std::vector<TokenType> closers;
    // The first token is read before any test, so `at` must be a valid index. A token that opens
    // nothing gives at + 1; a block that is never closed gives tokens.size(), which is why callers
    // that need the closing parenthesis check the last token themselves.
    do {
        const TokenType type = tokens[at++].type;
        if (!closers.empty() && type == closers.back()) {
            closers.pop_back();
        } else if (opensBlock(type)) {
            closers.push_back(closerOf(type));
        }
    } while (!closers.empty() && at < tokens.size());
    return at;
}

// Parentheses inside a calc() deeper than this are not evaluated.
constexpr int maxCalcDepth = 32;

// A calc() sum: a length in points, or a plain number.
struct Quantity {
    // In points when `length` is set, otherwise a bare factor. The flag is what keeps a length
    // from being added to a number.
    double value = 0;
    bool length = false;
};

// Recursive descent over the tokens in [begin, end): sum calls product, product calls term, so "*"
// and "/" bind tighter than "+" and "-". A group in parentheses is read by a second reader one
// level deeper. "10px - 2 * 3pt" gives 7.5 - 6 = 1.5 points. The reader holds a reference to the
// tokens, which must outlive it and stay unchanged while it reads.
class CalcReader {
  public:
    CalcReader(const Tokens& tokens, std::size_t begin, std::size_t end, double rootPoints,
               int depth = 0)
        : tokens_(tokens), at_(begin), end_(end), rootPoints_(rootPoints), depth_(depth) {}

    std::optional<Quantity> read() {
        auto result = sum();
        skipSpace();
        // The expression has to use up its range exactly. In "1px 2px" the sum stops before the
        // second term, so the whole is refused. The test is for inequality because at_ can also
        // pass end_: in an unclosed "calc((1px)" the inner group takes the parenthesis that the
        // caller had counted as the outer one.
        if (!result || at_ != end_) {
            return std::nullopt;
        }
        return result;
    }

  private:
    void skipSpace() {
        while (at_ < end_ && tokens_[at_].type == TokenType::whitespace) {
            ++at_;
        }
    }

    // Skips whitespace even when the answer is no, but does not step over the operator; the caller
    // does that once it knows which one it has.
    bool delimAhead(std::string_view text) {
        skipSpace();
        return at_ < end_ && tokens_[at_].type == TokenType::delim && tokens_[at_].text == text;
    }

    std::optional<Quantity> sum() {
        // Terms are folded from the left, so "9pt - 3pt - 2pt" is 4 points and not 8. An empty
        // left side ends the loop and is returned as the failure.
        auto left = product();
        while (left) {
            const bool plus = delimAhead("+");
            if (!plus && !delimAhead("-")) {
                // "a -1px": a signed number after a space is a term of the sum.
                skipSpace();
                if (at_ < end_ &&
                    (tokens_[at_].type == TokenType::dimension ||
                     tokens_[at_].type == TokenType::number) &&
                    (tokens_[at_].text.front() == '-' || tokens_[at_].text.front() == '+')) {
                    auto right = product();
                    if (!right || right->length != left->length) {
                        return std::nullopt;
                    }
                    left->value += right->value;
                    continue;
                }
                return left;
            }
            ++at_;
            auto right = product();
            // Both sides must be of one kind. "1px + 2" has no meaning as a length and makes the
            // whole calc() unreadable.
            if (!right || right->length != left->length) {
                return std::nullopt;
            }
            left->value += plus ? right->value : -right->value;
        }
        return left;
    }

    std::optional<Quantity> product() {
        auto left = term();
        while (left) {
            const bool times = delimAhead("*");
            if (!times && !delimAhead("/")) {
                return left;
            }
            ++at_;
            auto right = term();
            if (!right) {
                return std::nullopt;
            }
            if (times) {
                // A length times a length would be an area. With at most one length among the
                // factors the product is a length if either side is, so "2 * 3pt" and "3pt * 2"
                // both give 6 points.
                if (left->length && right->length) {
                    return std::nullopt;
                }
                left->value *= right->value;
                left->length = left->length || right->length;
            } else {
                // Only a plain number may divide, and zero is refused before the division so that
                // no infinity reaches the written value. "1in / 4" is 18 points.
                if (right->length || right->value == 0) {
                    return std::nullopt;
                }
                left->value /= right->value;
            }
        }
        return left;
    }

    std::optional<Quantity> term() {
        skipSpace();
        if (at_ >= end_) {
            return std::nullopt;
        }
        const Token& token = tokens_[at_];
        if (token.type == TokenType::number) {
            ++at_;
            return Quantity{token.number, false};
        }
        if (token.type == TokenType::dimension) {
            // One unit that unitPoints does not know, such as the em in "1em + 2px", fails the
            // term and with it the entire expression.
            const auto per = unitPoints(asciiLower(token.value), rootPoints_);
            if (!per) {
                return std::nullopt;
            }
            ++at_;
            return Quantity{token.number * *per, true};
        }
        if (token.type == TokenType::openParen ||
            (token.type == TokenType::function && asciiLower(token.value) == "calc")) {
            // The index of the group's last token. If the group is never closed this is simply the
            // last token of the value, hence the type check that follows.
            const std::size_t close = componentEnd(tokens_, at_) - 1;
            if (tokens_[close].type != TokenType::closeParen || depth_ >= maxCalcDepth) {
                return std::nullopt;
            }
            CalcReader inner(tokens_, at_ + 1, close, rootPoints_, depth_ + 1);
            // The cursor moves past the group before the inner reader runs. The inner reader has a
            // cursor of its own, and a failure there ends this reader as well.
            at_ = close + 1;
            return inner.read();
        }
        // Percentages, identifiers and functions other than calc() end here, because they cannot
        // be reduced to points from the tokens alone.
        return std::nullopt;
    }

    const Tokens& tokens_;
    std::size_t at_;
    std::size_t end_;
    double rootPoints_;
    int depth_;
};

bool isZero(const Token& token) {
    // Only the unitless zero counts. "0px" is a dimension and "0%" a percentage, and both already
    // say what they are.
    return token.type == TokenType::number && token.number == 0;
}

// Holds what stays fixed for one declaration, while run does the work. Replacements that keep the
// meaning go to out.changes; those that can alter the result, an inherited line height or a
// half-transparent colour, go to out.findings.
class Rewriter {
  public:
    Rewriter(std::string_view property, double rootPoints)
        : property_(property), rootPoints_(rootPoints) {}

    // Works on its own copy of the tokens and shortens it as functions collapse. For "margin: 0
    // 1rem calc(1px + 2px)" with a root of 12 points the result is "0pt 12pt 2.25pt".
    ValueRewrite run(Tokens value) {
        ValueRewrite out;
        const bool lengths = holds(lengthProperties, property_);
        const bool colours = holds(colourProperties, property_);
        // Once a slash is seen this stays set for the rest of the value. In "font: 12px/1.5 serif"
        // it is what tells the line height 1.5 from a number before the slash, such as a weight.
        bool afterSlash = false;
        for (std::size_t i = 0; i < value.size();) {
            Token& token = value[i];
            const std::size_t end = componentEnd(value, i);
            if (token.type == TokenType::delim && token.text == "/") {
                afterSlash = true;
            }
            if (token.type == TokenType::function) {
                const std::string name = asciiLower(token.value);
                // Evaluated only for the length properties. Elsewhere a calc() falls through to
                // the skip below and keeps its text.
                if (name == "calc" && lengths) {
                    if (auto replaced = calc(value, i, end, out)) {
                        // The function token stays as the slot for the result, and its arguments
                        // and closing parenthesis are erased. After that `end` no longer fits the
                        // shortened vector, so the loop steps on by one instead of jumping to it.
                        value.erase(value.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                    value.begin() + static_cast<std::ptrdiff_t>(end));
                        value[i] = std::move(*replaced);
                        ++i;
                        continue;
                    }
                }
                // colourAt has already written the new colour into value[i] when it returns true,
                // so only the tokens after it remain to be erased.
                if (colours && colourAt(value, i, end, out)) {
                    value.erase(value.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                value.begin() + static_cast<std::ptrdiff_t>(end));
                    ++i;
                    continue;
                }
                // The arguments of a function that was not replaced are skipped as a whole. A rem
                // or a 0 inside min() or a gradient therefore stays as written.
                i = end;
                continue;
            }
            // Applies to every property, not only those in lengthProperties. With a root of 12
            // points "1.5rem" becomes "18pt".
            if (token.type == TokenType::dimension && asciiLower(token.value) == "rem") {
                const std::string before = token.text;
                token = lengthToken(token.number * rootPoints_);
                out.changes.push_back(
                    {"rem-converted", "\"" + before + "\" is \"" + token.text + "\""});
            } else if (isLineHeight(afterSlash) && token.type == TokenType::number &&
                       token.number != 0) {
                const std::string before = token.text;
                // A factor of 1.5 becomes "150%". Zero is excluded from this branch and reaches
                // the next one, where it becomes "0pt".
                token = makeToken(numberText(token.number * 100) + "%");
                out.findings.push_back(
                    {"line-height-percent",
                     "\"" + before + "\" is \"" + token.text +
                         "\": the filter reads no line height without unit, and a percentage "
                         "inherits as the length it gives where a number inherits as a factor, so "
                         "an element of another font size that inherits it computes another line "
                         "height"});
            } else if (lengths && isZero(token) && takesZeroLength(afterSlash)) {
                token = makeToken("0pt");
                out.changes.push_back({"zero-given-unit", "\"0\" is \"0pt\""});
            } else if (colours &&
                       (token.type == TokenType::hash || token.type == TokenType::ident)) {
                // A hash or identifier is a single token, so colourAt replaces it in place and
                // nothing is left to erase. Its result does not matter here.
                colourAt(value, i, i + 1, out);
            }
            ++i;
        }
        out.value = std::move(value);
        return out;
    }

  private:
    bool isLineHeight(bool afterSlash) const {
        return property_ == "line-height" || (property_ == "font" && afterSlash);
    }

    // In "font", only the size and the line height are lengths; a weight is a number.
    bool takesZeroLength(bool afterSlash) const { return property_ != "font" || afterSlash; }

    std::optional<Token> calc(const Tokens& value, std::size_t at, std::size_t end,
                              ValueRewrite& out) {
        // An unclosed calc() runs to the end of the value and is left as written.
        if (value[end - 1].type != TokenType::closeParen) {
            return std::nullopt;
        }
        // The range leaves out the function token and the closing parenthesis that was just
        // checked.
        CalcReader reader(value, at + 1, end - 1, rootPoints_);
        const auto result = reader.read();
        // A plain number is accepted only when it is zero: "calc(0)" becomes "0pt", but "calc(2)"
        // is no length, so in "line-height" it stays a calc().
        if (!result || (!result->length && result->value != 0)) {
            return std::nullopt;
        }
        Token token = lengthToken(result->value);
        std::string written;
        for (std::size_t i = at; i < end; ++i) {
            written += value[i].type == TokenType::whitespace ? " " : value[i].text;
        }
        out.changes.push_back({"calc-evaluated", "\"" + written + "\" is \"" + token.text + "\""});
        return token;
    }

    // Replaces the colour at [at, end) by "#rrggbb", or "transparent" when it is fully so, when
    // the filter does not read it as written.
    bool colourAt(Tokens& value, std::size_t at, std::size_t end, ValueRewrite& out) {
        // False means that the value is untouched, either because it is no readable colour or
        // because the filter takes it already. On true the colour sits in value[at], and the
        // tokens up to `end` are for the caller to remove.
        const auto colour = readColour(value, at, end);
        if (!colour || filterReadsColour(value, at, end)) {
            return false;
        }
        // The original text is collected first, because value[at] is overwritten below and the
        // note needs both forms.
        std::string written;
        for (std::size_t i = at; i < end; ++i) {
            written += value[i].type == TokenType::whitespace ? " " : value[i].text;
        }
        // Nothing painted is what the filter reads "transparent" as.
        value[at] = makeToken(colour->alpha == 0 ? std::string("transparent") : hexOf(*colour));
        const std::string detail = "\"" + written + "\" is \"" + value[at].text + "\"";
        // Only an alpha strictly between 0 and 1 loses something. At 0 the result is "transparent"
        // and at 1 the plain hex form, so both are reported as changes rather than findings.
        if (colour->alpha > 0 && colour->alpha < 1) {
            out.findings.push_back(
                {"colour-composited",
                 detail + ": the host has no transparency, so it is composited over white"});
        } else {
            out.changes.push_back({"colour-converted", detail});
        }
        return true;
    }

    // A view of the caller's string, which must live as long as the Rewriter; rewriteValue uses it
    // only within its own call.
    std::string_view property_;
    double rootPoints_;
};

}  // namespace

ValueRewrite rewriteValue(std::string_view property, std::vector<Token> value, double rootPoints) {
    return Rewriter(property, rootPoints).run(std::move(value));
}

std::string numberText(double number) {
    // 1cm is 72 / 2.54 = 28.34645... points and is written as "28.3465".
    double rounded = std::round(number * 10000) / 10000;
    // A small negative number such as -0.00001 rounds to negative zero, which compares equal to 0
    // but would print as "-0". The assignment drops the sign.
    if (rounded == 0) {
        rounded = 0;
    }
    std::array<char, 64> buffer{};
    // std::to_chars ignores the locale, so the decimal separator is a point everywhere. A number
    // too long for the buffer gives an error and leaves the text empty.
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded,
                                            std::chars_format::fixed, 4);
    std::string out(buffer.data(), error == std::errc{} ? end : buffer.data());
    // The trimming stops at the point, so zeros of the whole part survive: "100.0000" becomes
    // "100." and then "100", while "12.5000" becomes "12.5". The test also keeps back() from being
    // called on an empty string.
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0') {
            out.pop_back();
        }
        if (out.back() == '.') {
            out.pop_back();
        }
    }
    return out;
}

std::optional<double> pointsPer(std::string_view unit, double rootPoints) {
    return unitPoints(unit, rootPoints);
}

std::string_view initialValueOf(std::string_view longhand) {
    // The views refer to string literals, so a caller may keep them. The zero lengths carry a
    // unit, in line with what the rewriter does to a bare 0 in these properties.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> initials{{
        {"margin-top", "0pt"},
        {"margin-right", "0pt"},
        {"margin-bottom", "0pt"},
        {"margin-left", "0pt"},
        {"padding-top", "0pt"},
        {"padding-right", "0pt"},
        {"padding-bottom", "0pt"},
        {"padding-left", "0pt"},
        {"border-top-style", "none"},
        {"border-right-style", "none"},
        {"border-bottom-style", "none"},
        {"border-left-style", "none"},
        {"border-top-width", "medium"},
        {"border-right-width", "medium"},
        {"border-bottom-width", "medium"},
        {"border-left-width", "medium"},
    }};
    for (const auto& [name, value] : initials) {
        if (name == longhand) {
            return value;
        }
    }
    return {};
}

bool paintsNothing(std::string_view property, const std::vector<Token>& value) {
    const auto isTransparent = [](const Token& t) {
        return t.type == TokenType::ident && asciiLower(t.value) == "transparent";
    };
    if (property == "color" || property == "background-color") {
        // The value must be exactly one token; whitespace around the word would make this false,
        // so it has to be trimmed beforehand.
        return value.size() == 1 && isTransparent(value.front());
    }
    if (property != "background") {
        return false;
    }
    // The words of background that are no colour (CSS Backgrounds 3).
    static constexpr std::array<std::string_view, 21> words{
        "none",   "transparent", "repeat",     "repeat-x",    "repeat-y",    "no-repeat", "space",
        "round",  "scroll",      "fixed",      "local",       "left",        "right",     "top",
        "bottom", "center",      "border-box", "padding-box", "content-box", "auto",      "cover"};
    // Each component of the background must be known not to be a colour, and the first one in
    // doubt ends the search. "url(a.png) no-repeat" passes, whereas "red url(a.png)", a hash or a
    // var() does not.
    for (std::size_t i = 0; i < value.size();) {
        const Token& token = value[i];
        const std::size_t end = componentEnd(value, i);
        const std::string name = asciiLower(token.value);
        const bool noColour =
            token.type == TokenType::whitespace || token.type == TokenType::url ||
            token.type == TokenType::comma || token.type == TokenType::number ||
            token.type == TokenType::percentage || token.type == TokenType::dimension ||
            (token.type == TokenType::delim && token.text == "/") ||
            (token.type == TokenType::ident && (holds(words, name) || name == "contain")) ||
            (token.type == TokenType::function &&
             (name == "url" || name.ends_with("-gradient") || name == "image-set"));
        if (!noColour) {
            return false;
        }
        // Steps over function arguments, so the colours inside a gradient do not count as a
        // background colour.
        i = end;
    }
    // An empty value has no component to refuse it, but it does not declare anything either.
    return !value.empty();
}

bool leavesUnset(std::string_view property, const std::vector<Token>& value) {
    // The properties the filter reads that inherit (CSS 2.1 and CSS Text 3).
    static constexpr std::array<std::string_view, 17> inherited{
        "color",          "font",           "font-family", "font-size",    "font-style",
        "font-variant",   "font-weight",    "line-height", "text-align",   "text-indent",
        "text-transform", "letter-spacing", "white-space", "word-spacing", "list-style-type",
        "widows",         "orphans"};
    if (value.size() != 1 || value.front().type != TokenType::ident) {
        return false;
    }
    const std::string word = asciiLower(value.front().value);
    if (word == "unset") {
        return true;
    }
    // Exactly one of the two words fits a property. "color: inherit" and "margin-top: initial" are
    // true; "color: initial" and "margin-top: inherit" set something of their own and are false.
    return word == (holds(inherited, property) ? "inherit" : "initial");
}

std::vector<PhysicalDeclaration> physicalOf(std::string_view property,
                                            const std::vector<Token>& value) {
    struct Logical {
        std::string_view name;
        std::string_view first;   // inline-start or block-start
        std::string_view second;  // inline-end or block-end; empty for a longhand
        bool twoValues;           // "a b" gives a to the first and b to the second
    };
    // An entry has one of three shapes: one target, two targets that share the value, or two
    // targets that split it. Start is mapped to left or top and end to right or bottom.
    static constexpr std::array<Logical, 40> logical{{
        {"margin-inline-start", "margin-left", "", false},
        {"margin-inline-end", "margin-right", "", false},
        {"margin-block-start", "margin-top", "", false},
        {"margin-block-end", "margin-bottom", "", false},
        {"margin-inline", "margin-left", "margin-right", true},
        {"margin-block", "margin-top", "margin-bottom", true},
        {"padding-inline-start", "padding-left", "", false},
        {"padding-inline-end", "padding-right", "", false},
        {"padding-block-start", "padding-top", "", false},
        {"padding-block-end", "padding-bottom", "", false},
        {"padding-inline", "padding-left", "padding-right", true},
        {"padding-block", "padding-top", "padding-bottom", true},
        {"inset-inline-start", "left", "", false},
        {"inset-inline-end", "right", "", false},
        {"inset-block-start", "top", "", false},
        {"inset-block-end", "bottom", "", false},
        {"inset-inline", "left", "right", true},
        {"inset-block", "top", "bottom", true},
        {"border-inline-start", "border-left", "", false},
        {"border-inline-end", "border-right", "", false},
        {"border-block-start", "border-top", "", false},
        {"border-block-end", "border-bottom", "", false},
        {"border-inline-start-color", "border-left-color", "", false},
        {"border-inline-end-color", "border-right-color", "", false},
        {"border-block-start-color", "border-top-color", "", false},
        {"border-block-end-color", "border-bottom-color", "", false},
        {"border-inline-start-width", "border-left-width", "", false},
        {"border-inline-end-width", "border-right-width", "", false},
        {"border-block-start-width", "border-top-width", "", false},
        {"border-block-end-width", "border-bottom-width", "", false},
        {"border-inline-start-style", "border-left-style", "", false},
        {"border-inline-end-style", "border-right-style", "", false},
        {"border-block-start-style", "border-top-style", "", false},
        {"border-block-end-style", "border-bottom-style", "", false},
        {"border-inline", "border-left", "border-right", false},
        {"border-block", "border-top", "border-bottom", false},
        {"border-inline-color", "border-left-color", "border-right-color", true},
        {"border-inline-width", "border-left-width", "border-right-width", true},
        {"border-inline-style", "border-left-style", "border-right-style", true},
        {"border-block-color", "border-top-color", "border-bottom-color", true},
    }};
    const auto found = std::ranges::find(logical, property, &Logical::name);
    if (found == logical.end() || value.empty()) {
        return {};
    }
    // With a single target the value passes through whole, however many terms it has, as
    // "border-inline-start: 1px solid red" needs.
    if (found->second.empty()) {
        return {{found->first, value}};
    }
    // "border-inline" and "border-block" take one border for both sides, so their spaces separate
    // width, style and colour and must not be read as start and end.
    if (!found->twoValues) {
        return {{found->first, value}, {found->second, value}};
    }
    std::vector<Tokens> terms;
    for (std::size_t i = 0; i < value.size();) {
        if (value[i].type == TokenType::whitespace) {
            ++i;
            continue;
        }
        // Splits by component and not by token, so "calc(1px + 2px) 3px" is two terms in spite of
        // the spaces inside the calc().
        const std::size_t end = componentEnd(value, i);
        terms.emplace_back(value.begin() + static_cast<std::ptrdiff_t>(i),
                           value.begin() + static_cast<std::ptrdiff_t>(end));
        i = end;
    }
    if (terms.empty() || terms.size() > 2) {
        return {};
    }
    // With one term, front and back are the same element and both sides receive it; with two, the
    // first goes to the start and the second to the end.
    return {{found->first, terms.front()}, {found->second, terms.back()}};
}

std::vector<std::string_view> longhandsOf(std::string_view property) {
    for (const Shorthand& shorthand : shorthands) {
        if (shorthand.name == property) {
            std::vector<std::string_view> out;
            for (const std::string_view longhand : shorthand.longhands) {
                if (!longhand.empty()) {
                    // These views point into the constant table and stay valid, unlike the one
                    // returned at the end for a property that is not listed.
                    out.push_back(longhand);
                }
            }
            return out;
        }
    }
    // Also reached by shorthands that the table lacks, such as "outline" or "gap", which come back
    // as themselves. The view is the caller's own, so the result must not outlive the string
    // behind it.
    return {property};
}

}  // namespace telvo::adapt
