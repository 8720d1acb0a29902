/*
 * Reads a CSS colour from a half-open range of tokens into red, green and blue on a scale of 0 to
 * 255 with alpha from 0 to 1, judges whether the filter can take the value as written, and writes
 * a colour as six hex digits. Reading starts in readColour and passes to colourIn, which picks a
 * reader by the kind of the first token; color-mix() and light-dark() return to colourIn for their
 * own colours, one level deeper. A value that cannot be read gives nullopt, not a partial colour.
 * Channels stay fractional, and may lie outside their range after the OKLab conversions, until
 * hexOf clamps and rounds them.
 */
#include "colour_value.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "ascii_text.h"

namespace telvo::adapt {
namespace {

struct NamedColour {
    // Must be lower case: colourIn lowers the sheet's name before it compares.
    std::string_view name;
    // Packed as 0xrrggbb; colourIn takes the channels apart by shifts.
    unsigned rgb;
};

// Names the filter lacks, and the two it holds with values other than CSS's.
constexpr std::array<NamedColour, 3> rewrittenNames{{
    {"mediumpurple", 0x9370db},
    {"palevioletred", 0xdb7093},
    {"rebeccapurple", 0x663399},
}};

// Gives -1 for a character that is no hex digit.
int hexValue(char c) noexcept {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    // Setting bit 0x20 turns 'A' (0x41) into 'a' (0x61) and leaves lower case letters as they are,
    // so one range test serves both.
    c = static_cast<char>(c | 0x20);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::optional<Rgba> hashColour(std::string_view hex) {
    // Checks the digits before any arithmetic, so that the -1 of hexValue never gets into a
    // channel.
    for (const char c : hex) {
        if (hexValue(c) < 0) {
            return std::nullopt;
        }
    }
    // Alpha starts at 255, so the forms with three or six digits, which do not set it, come out
    // opaque.
    std::array<double, 4> channels{0, 0, 0, 255};
    if (hex.size() == 3 || hex.size() == 4) {
        for (std::size_t i = 0; i < hex.size(); ++i) {
            // A short digit stands for itself twice: d * 16 + d is d * 17, so "f80" gives 255,
            // 136, 0.
            channels[i] = hexValue(hex[i]) * 17;
        }
    } else if (hex.size() == 6 || hex.size() == 8) {
        for (std::size_t i = 0; i < hex.size() / 2; ++i) {
            channels[i] = hexValue(hex[2 * i]) * 16 + hexValue(hex[2 * i + 1]);
        }
    } else {
        return std::nullopt;
    }
    // Alpha alone is scaled to 0 to 1: "80" is 128, and 128 / 255 is about 0.502.
    return Rgba{channels[0], channels[1], channels[2], channels[3] / 255};
}

// The arguments of a colour function: numbers, percentages and angles, between commas or
// spaces, with "/" before the alpha.
struct Arguments {
    // Pointers into the caller's token vector, which must outlive this and stay unchanged.
    std::vector<const Token*> values;
    // Null when the function gives no alpha; alphaOf reads that as opaque.
    const Token* alpha = nullptr;
    bool commas = false;
    bool valid = true;
};

// Sorts the tokens between the brackets by type alone. Units and ranges are left to the readers of
// each argument, since what is allowed depends on the function's name.
Arguments readArguments(const std::vector<Token>& tokens, std::size_t begin, std::size_t end) {
    Arguments out;
    bool slash = false;
    for (std::size_t i = begin; i < end; ++i) {
        const Token& token = tokens[i];
        switch (token.type) {
            case TokenType::whitespace:
                break;
            case TokenType::comma:
                out.commas = true;
                break;
            case TokenType::delim:
                if (token.text == "/") {
                    slash = true;
                } else {
                    out.valid = false;
                }
                break;
            case TokenType::number:
            case TokenType::percentage:
            case TokenType::dimension:
                if (slash) {
                    out.alpha = &token;
                } else {
                    out.values.push_back(&token);
                }
                break;
            default:
                out.valid = false;
        }
    }
    // The comma form has no "/": in rgba(0, 0, 0, 0.5) the fourth value is the alpha. Four values
    // without commas keep their count and fail the test for three below.
    if (out.commas && out.values.size() == 4 && !slash) {
        out.alpha = out.values.back();
        out.values.pop_back();
    }
    // Callers index values[0] to values[2] without a check, so valid has to imply exactly three of
    // them.
    out.valid = out.valid && out.values.size() == 3;
    return out;
}

// 0.5 and 50% both give 0.5, and values beyond the ends are clamped. A dimension such as 1px makes
// the whole colour unreadable.
std::optional<double> alphaOf(const Token* token) {
    if (token == nullptr) {
        return 1.0;
    }
    if (token->type == TokenType::number) {
        return std::clamp(token->number, 0.0, 1.0);
    }
    if (token->type == TokenType::percentage) {
        return std::clamp(token->number / 100, 0.0, 1.0);
    }
    return std::nullopt;
}

// A percentage is taken of 255, so 50% is 127.5. The half is kept, because rounding here would add
// an error to any mix made from the colour later.
std::optional<double> channel(const Token* token) {
    if (token->type == TokenType::number) {
        return std::clamp(token->number, 0.0, 255.0);
    }
    if (token->type == TokenType::percentage) {
        return std::clamp(token->number * 255 / 100, 0.0, 255.0);
    }
    return std::nullopt;
}

// The angle in degrees, not reduced to one turn: 100grad is 90 and 0.5turn is 180. hslColour
// reduces it itself, and the sine and cosine in fromLch do not need it.
std::optional<double> hueDegrees(const Token* token) {
    if (token->type == TokenType::number) {
        return token->number;
    }
    if (token->type != TokenType::dimension) {
        return std::nullopt;
    }
    const std::string unit = asciiLower(token->value);
    if (unit == "deg") {
        return token->number;
    }
    if (unit == "rad") {
        return token->number * 180 / std::numbers::pi;
    }
    if (unit == "grad") {
        return token->number * 0.9;
    }
    if (unit == "turn") {
        return token->number * 360;
    }
    return std::nullopt;
}

// A bare number counts as a percentage here: 50 and 50% both give 0.5.
std::optional<double> fraction(const Token* token) {
    if (token->type == TokenType::percentage || token->type == TokenType::number) {
        return std::clamp(token->number / 100, 0.0, 1.0);
    }
    return std::nullopt;
}

// hsl to rgb as CSS Color 4 gives it.
Rgba hslColour(double hue, double saturation, double lightness, double alpha) {
    // fmod keeps the sign of its first argument, so -120 stays -120 and needs the turn added below
    // to become 240. Without that, k in the lambda could be negative and the curve would be read
    // at the wrong place.
    hue = std::fmod(hue, 360);
    if (hue < 0) {
        hue += 360;
    }
    // One curve gives all three channels, shifted by n. For hue 120, saturation 1 and lightness
    // 0.5, a is 0.5; red has k = 4 and gives 0, green has k = 0 and gives 1, blue has k = 8 and
    // gives 0, which is pure green.
    const auto f = [&](double n) {
        const double k = std::fmod(n + hue / 30, 12);
        const double a = saturation * std::min(lightness, 1 - lightness);
        return lightness - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    return Rgba{f(0) * 255, f(8) * 255, f(4) * 255, alpha};
}

// The sRGB transfer function and its inverse, extended to values outside [0, 1] by symmetry.
double toLinear(double v) {
    // Works on the magnitude and puts the sign back, because pow of a negative base with a
    // fractional exponent is NaN. Negative channels do arrive here, when a mix takes in an oklch()
    // colour outside sRGB.
    const double a = std::abs(v);
    const double linear = a <= 0.04045 ? a / 12.92 : std::pow((a + 0.055) / 1.055, 2.4);
    return std::copysign(linear, v);
}

double toGamma(double v) {
    const double a = std::abs(v);
    const double gamma = a <= 0.0031308 ? a * 12.92 : 1.055 * std::pow(a, 1 / 2.4) - 0.055;
    return std::copysign(gamma, v);
}

// A colour in OKLab: lightness runs from 0 to 1, while a and b may have either sign and are zero
// for greys.
struct Lab {
    double lightness = 0;
    double a = 0;
    double b = 0;
};

// OKLab to sRGB and back, with the matrices of the OKLab definition (CSS Color 4 gives the same
// to well within a step of 8-bit sRGB).
Rgba fromOklab(const Lab& lab, double alpha) {
    // Cubing undoes the cube roots of toOklab. The exponent is a whole number, so a negative sum
    // keeps its sign and does not become NaN.
    const double l = std::pow(lab.lightness + 0.3963377774 * lab.a + 0.2158037573 * lab.b, 3);
    const double m = std::pow(lab.lightness - 0.1055613458 * lab.a - 0.0638541728 * lab.b, 3);
    const double s = std::pow(lab.lightness - 0.0894841775 * lab.a - 1.2914855480 * lab.b, 3);
    const double r = 4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s;
    const double g = -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s;
    const double b = -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s;
    // Not clamped: a colour outside sRGB keeps its channels below 0 or above 255, so that a
    // surrounding color-mix() works from the true colour.
    return Rgba{toGamma(r) * 255, toGamma(g) * 255, toGamma(b) * 255, alpha};
}

// Alpha is not carried over; colourMix takes it from the Rgba. cbrt, unlike pow with 1/3, accepts
// the negative sums that channels outside the range can cause.
Lab toOklab(const Rgba& colour) {
    const double r = toLinear(colour.red / 255);
    const double g = toLinear(colour.green / 255);
    const double b = toLinear(colour.blue / 255);
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return Lab{0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
               1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
               0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

// Lightness as a number or a percentage of 1; a or b, or chroma, as a number or a percentage
// of 0.4.
std::optional<double> labLightness(const Token* token) {
    if (token->type == TokenType::number) {
        return std::clamp(token->number, 0.0, 1.0);
    }
    if (token->type == TokenType::percentage) {
        return std::clamp(token->number / 100, 0.0, 1.0);
    }
    return std::nullopt;
}

// Not clamped, since a and b may be negative: -50% gives -0.2. A chroma must not be, and
// functionColour raises it to zero.
std::optional<double> labAxis(const Token* token) {
    if (token->type == TokenType::number) {
        return token->number;
    }
    if (token->type == TokenType::percentage) {
        return token->number * 0.4 / 100;
    }
    return std::nullopt;
}

// Chroma below this is no colour: its hue is powerless (CSS Color 4 leaves the bound to the
// implementation; browsers treat it as zero).
constexpr double achromatic = 1e-7;

// Polar to rectangular: chroma 0.1 at hue 90 gives a = 0 and b = 0.1. With chroma 0 the hue has no
// effect.
Lab fromLch(double lightness, double chroma, double hue) {
    const double radians = hue * std::numbers::pi / 180;
    return Lab{lightness, chroma * std::cos(radians), chroma * std::sin(radians)};
}

// The index after the component value that starts at `at`, within `end`.
std::size_t componentEnd(const std::vector<Token>& tokens, std::size_t at, std::size_t end) {
    // The caller must ensure at < end, as the first token is read before any test. Only depth is
    // counted, not the kind of bracket. A block that is never closed runs to `end`, so callers
    // that need the closing bracket must look for it themselves.
    int depth = 0;
    do {
        const TokenType type = tokens[at++].type;
        if (opensBlock(type)) {
            ++depth;
        } else if (type == TokenType::closeParen || type == TokenType::closeSquare ||
                   type == TokenType::closeCurly) {
            --depth;
        }
    } while (depth > 0 && at < end);
    return at;
}

// Half-open, as token indexes; empty when begin equals end.
struct Range {
    std::size_t begin;
    std::size_t end;
};

// The arguments of a function between commas, each without the spaces around it.
std::vector<Range> commaArguments(const std::vector<Token>& tokens, std::size_t begin,
                                  std::size_t end) {
    std::vector<Range> out;
    std::size_t start = begin;
    // Runs up to and including `end`, so the last argument, which no comma follows, is stored too.
    // An empty argument list gives one empty range, and two commas in a row give an empty range
    // between them, which the readers then refuse.
    for (std::size_t i = begin; i <= end;) {
        // The test for `end` has to come first, since there may be no token at that index.
        if (i == end || tokens[i].type == TokenType::comma) {
            Range range{start, i};
            while (range.begin < range.end && tokens[range.begin].type == TokenType::whitespace) {
                ++range.begin;
            }
            while (range.end > range.begin && tokens[range.end - 1].type == TokenType::whitespace) {
                --range.end;
            }
            out.push_back(range);
            start = i + 1;
            if (i == end) {
                break;
            }
            ++i;
            continue;
        }
        // Steps over a nested function as a whole, so the commas in rgb(1, 2, 3) do not split the
        // argument that holds it.
        i = componentEnd(tokens, i, end);
    }
    return out;
}

// With percent set, value is in percent: 25% is held as 25, not 0.25.
struct Amount {
    double value = 0;
    bool percent = false;
};

// calc() sums and products of numbers and percentages.
class PercentCalc {
  public:
    // A recursive descent: sum calls product, product calls term, and term starts a new reader for
    // a bracketed group. Each one leaves at_ just after what it has read. The token vector is held
    // by reference and must outlive the reader.
    PercentCalc(const std::vector<Token>& tokens, std::size_t begin, std::size_t end)
        : tokens_(tokens), at_(begin), end_(end) {}

    // The range must be used up: in "25% 3" the sum ends after 25%, at_ stops short of end_, and
    // nothing is returned.
    std::optional<Amount> read() {
        auto result = sum();
        skip();
        return result && at_ == end_ ? result : std::nullopt;
    }

  private:
    void skip() {
        while (at_ < end_ && tokens_[at_].type == TokenType::whitespace) {
            ++at_;
        }
    }

    // Looks without consuming, apart from the spaces before the sign. The callers step over the
    // sign themselves as they read which one it is.
    bool delim(std::string_view text) {
        skip();
        return at_ < end_ && tokens_[at_].type == TokenType::delim && tokens_[at_].text == text;
    }

    std::optional<Amount> sum() {
        auto left = product();
        while (left && (delim("+") || delim("-"))) {
            const bool plus = tokens_[at_++].text == "+";
            const auto right = product();
            // Both sides must be of one kind: 10% + 5% is 15%, but 10% + 5 has no meaning.
            if (!right || right->percent != left->percent) {
                return std::nullopt;
            }
            left->value += plus ? right->value : -right->value;
        }
        return left;
    }

    std::optional<Amount> product() {
        auto left = term();
        while (left && (delim("*") || delim("/"))) {
            const bool times = tokens_[at_++].text == "*";
            const auto right = term();
            // At most one factor may be a percentage, and a divisor never: 2 * 50% is 100%, while
            // 50% * 50% and 2 / 50% are refused.
            if (!right || (right->percent && (!times || left->percent))) {
                return std::nullopt;
            }
            if (times) {
                left->value *= right->value;
                left->percent = left->percent || right->percent;
            } else if (right->value == 0) {
                return std::nullopt;
            } else {
                left->value /= right->value;
            }
        }
        return left;
    }

    std::optional<Amount> term() {
        skip();
        // The depth test bounds the recursion when brackets are nested deeply.
        if (at_ >= end_ || depth_ > 16) {
            return std::nullopt;
        }
        const Token& token = tokens_[at_];
        if (token.type == TokenType::number || token.type == TokenType::percentage) {
            ++at_;
            return Amount{token.number, token.type == TokenType::percentage};
        }
        if (token.type == TokenType::openParen ||
            (token.type == TokenType::function && asciiLower(token.value) == "calc")) {
            // componentEnd returns the index after the group, so one less is its closing bracket.
            // In an unclosed group it is merely the last token, which the next test finds out.
            const std::size_t close = componentEnd(tokens_, at_, end_) - 1;
            if (tokens_[close].type != TokenType::closeParen) {
                return std::nullopt;
            }
            PercentCalc inner(tokens_, at_ + 1, close);
            // The new reader starts at depth 0, so the count must be handed on or the limit in
            // term would never be reached.
            inner.depth_ = depth_ + 1;
            at_ = close + 1;
            return inner.read();
        }
        return std::nullopt;
    }

    const std::vector<Token>& tokens_;
    std::size_t at_;
    std::size_t end_;
    int depth_ = 0;
};

// A percentage, or a calc() of numbers and percentages whose result is a percentage:
// "25%", "calc(1 * 100%)".
std::optional<double> percentageOf(const std::vector<Token>& tokens, std::size_t begin,
                                   std::size_t end) {
    // A plain number is no percentage: calc(25) gives nothing, calc(25 * 1%) gives 25.
    const auto amount = PercentCalc(tokens, begin, end).read();
    if (!amount || !amount->percent) {
        return std::nullopt;
    }
    return amount->value;
}

// Declared ahead because the recursion is a circle: colourIn calls functionColour, which reaches
// mixPart through colourMix, and mixPart calls colourIn.
std::optional<Rgba> colourIn(const std::vector<Token>& tokens, std::size_t begin, std::size_t end,
                             int depth);

// A colour of color-mix() with its percentage, if it has one: "red 25%", "25% red".
struct MixPart {
    Rgba colour;
    // None means not given, which is different from 0: colourMix derives a missing one from the
    // other part.
    std::optional<double> percent;
};

std::optional<MixPart> mixPart(const std::vector<Token>& tokens, Range range, int depth) {
    if (range.begin >= range.end) {
        return std::nullopt;
    }
    // The colour is one component value; the percentage, when given, is the other.
    const std::size_t firstEnd = componentEnd(tokens, range.begin, range.end);
    std::size_t second = firstEnd;
    while (second < range.end && tokens[second].type == TokenType::whitespace) {
        ++second;
    }
    if (second == range.end) {
        const auto colour = colourIn(tokens, range.begin, firstEnd, depth);
        if (!colour) {
            return std::nullopt;
        }
        return MixPart{*colour, std::nullopt};
    }
    // A third component value after these two makes the part invalid.
    if (componentEnd(tokens, second, range.end) != range.end) {
        return std::nullopt;
    }
    // The percentage is a percentage token or a calc(); the colour the other one, read once.
    const auto isPercentage = [&](std::size_t at) {
        return tokens[at].type == TokenType::percentage ||
               (tokens[at].type == TokenType::function && asciiLower(tokens[at].value) == "calc");
    };
    const bool percentFirst = isPercentage(range.begin);
    // Exactly one of the two must be the percentage. If both or neither look like one, there is no
    // telling colour from amount.
    if (percentFirst == isPercentage(second)) {
        return std::nullopt;
    }
    const auto colour = percentFirst ? colourIn(tokens, second, range.end, depth)
                                     : colourIn(tokens, range.begin, firstEnd, depth);
    const auto percent = percentFirst ? percentageOf(tokens, range.begin, firstEnd)
                                      : percentageOf(tokens, second, range.end);
    if (!colour || !percent || *percent < 0 || *percent > 100) {
        return std::nullopt;
    }
    return MixPart{*colour, percent};
}

// color-mix() as CSS Color 5 gives it: the percentages normalised, the colours mixed in the
// space with premultiplied alpha, the hue of oklch the shorter way round; a hue of a colour
// without chroma is missing and takes the other's.
std::optional<Rgba> colourMix(const std::vector<Token>& tokens, std::size_t begin, std::size_t end,
                              int depth) {
    const std::vector<Range> arguments = commaArguments(tokens, begin, end);
    if (arguments.size() != 3) {
        return std::nullopt;
    }
    std::vector<std::string> space;
    for (std::size_t i = arguments[0].begin; i < arguments[0].end; ++i) {
        if (tokens[i].type == TokenType::ident) {
            space.push_back(asciiLower(tokens[i].value));
        } else if (tokens[i].type != TokenType::whitespace) {
            return std::nullopt;
        }
    }
    // Exactly two words are accepted, so a space with a hue method after it, as in "in oklch
    // longer hue", is not read.
    if (space.size() != 2 || space[0] != "in" ||
        (space[1] != "srgb" && space[1] != "oklab" && space[1] != "oklch")) {
        return std::nullopt;
    }
    auto first = mixPart(tokens, arguments[1], depth);
    auto second = mixPart(tokens, arguments[2], depth);
    if (!first || !second) {
        return std::nullopt;
    }
    // With #f00 25% and a bare #00f the parts are 25 and 75; with no percentage at all, 50 and 50.
    // If only the second is given, the first takes what is left of 100.
    double p1 = first->percent.value_or(second->percent ? 100 - *second->percent : 50);
    double p2 = second->percent.value_or(100 - p1);
    const double total = p1 + p2;
    // Two parts of 0% make no mix, and the divisions below would be by zero.
    if (total <= 0) {
        return std::nullopt;
    }
    // Parts that sum to less than 100 make the result more transparent: 20% and 30% become weights
    // of 0.4 and 0.6, and the multiplier is 0.5. A sum above 100 is only normalised.
    const double multiplier = std::min(total, 100.0) / 100;
    p1 /= total;
    p2 /= total;

    const Rgba& c1 = first->colour;
    const Rgba& c2 = second->colour;
    const double alpha = c1.alpha * p1 + c2.alpha * p2;
    // Components of the two colours in the space, then mixed premultiplied.
    std::array<double, 3> x{};
    std::array<double, 3> y{};
    double hue1 = 0;
    double hue2 = 0;
    bool hueless1 = false;
    bool hueless2 = false;
    if (space[1] == "srgb") {
        x = {c1.red / 255, c1.green / 255, c1.blue / 255};
        y = {c2.red / 255, c2.green / 255, c2.blue / 255};
    } else {
        const Lab l1 = toOklab(c1);
        const Lab l2 = toOklab(c2);
        if (space[1] == "oklab") {
            x = {l1.lightness, l1.a, l1.b};
            y = {l2.lightness, l2.a, l2.b};
        } else {
            // The hue is kept out of the arrays, with 0 in its place, because it is an angle and
            // must not be multiplied by alpha like the other components.
            x = {l1.lightness, std::hypot(l1.a, l1.b), 0};
            y = {l2.lightness, std::hypot(l2.a, l2.b), 0};
            // Rounding in the matrices keeps greys from reaching zero exactly: white gets a b of
            // about 3.7e-8. A test for equality with zero would take that noise for a real hue.
            hueless1 = x[1] < achromatic;
            hueless2 = y[1] < achromatic;
            hue1 = std::atan2(l1.b, l1.a) * 180 / std::numbers::pi;
            hue2 = std::atan2(l2.b, l2.a) * 180 / std::numbers::pi;
        }
    }
    std::array<double, 3> mixed{};
    for (std::size_t i = 0; i < 3; ++i) {
        const double premultiplied = x[i] * c1.alpha * p1 + y[i] * c2.alpha * p2;
        // Dividing by alpha undoes the premultiplication, so half #f00 and half transparent is
        // still full red, at alpha 0.5, and not darkened by the black in transparent. When both
        // colours are transparent there is nothing to divide by.
        mixed[i] = alpha > 0 ? premultiplied / alpha : 0;
    }
    Rgba out;
    if (space[1] == "srgb") {
        out = Rgba{mixed[0] * 255, mixed[1] * 255, mixed[2] * 255, alpha};
    } else if (space[1] == "oklab") {
        out = fromOklab(Lab{mixed[0], mixed[1], mixed[2]}, alpha);
    } else {
        if (hueless1) {
            hue1 = hue2;
        }
        if (hueless2) {
            hue2 = hue1;
        }
        // Both hues come from atan2 and lie between -180 and 180. From -170 to 170 the difference
        // is 340, so hue1 becomes 190 and an even mix gives 180; a plain average would give 0, the
        // opposite hue.
        double delta = hue2 - hue1;
        if (delta > 180) {
            hue1 += 360;
        } else if (delta < -180) {
            hue2 += 360;
        }
        const double hue = hue1 * p1 + hue2 * p2;
        out = fromOklab(fromLch(mixed[0], mixed[1], hue), alpha);
    }
    // Applied last, since the division above needs the alpha of the mix without the multiplier.
    out.alpha = alpha * multiplier;
    return out;
}

// Nested colour functions deeper than this are not read (real sheets nest three deep), so that
// the reader's recursion stays bounded.
constexpr int maxColourDepth = 16;

// tokens[begin] must be the function token and `end` the index after the whole call, as colourIn
// has checked.
std::optional<Rgba> functionColour(const std::vector<Token>& tokens, std::size_t begin,
                                   std::size_t end, int depth) {
    const std::string name = asciiLower(tokens[begin].value);
    // The arguments lie between the function token and its ")".
    if (tokens[end - 1].type != TokenType::closeParen || end - 1 <= begin) {
        return std::nullopt;
    }
    const std::size_t last = end - 1;
    // These two functions are handled before readArguments, which would call their arguments
    // invalid: they hold names, hashes and nested functions where it allows only numeric values.
    if (name == "color-mix") {
        return depth < maxColourDepth ? colourMix(tokens, begin + 1, last, depth + 1)
                                      : std::nullopt;
    }
    if (name == "light-dark") {
        // The colour of the light scheme, what print with the default scheme computes; the
        // dark one must be a colour too, or the whole value is invalid.
        const std::vector<Range> arguments = commaArguments(tokens, begin + 1, last);
        if (arguments.size() != 2 || depth >= maxColourDepth) {
            return std::nullopt;
        }
        const auto light = colourIn(tokens, arguments[0].begin, arguments[0].end, depth + 1);
        const auto dark = colourIn(tokens, arguments[1].begin, arguments[1].end, depth + 1);
        return light && dark ? light : std::nullopt;
    }
    const Arguments arguments = readArguments(tokens, begin + 1, last);
    if (!arguments.valid) {
        return std::nullopt;
    }
    const auto alpha = alphaOf(arguments.alpha);
    if (!alpha) {
        return std::nullopt;
    }
    if (name == "rgb" || name == "rgba") {
        const auto r = channel(arguments.values[0]);
        const auto g = channel(arguments.values[1]);
        const auto b = channel(arguments.values[2]);
        if (!r || !g || !b) {
            return std::nullopt;
        }
        return Rgba{*r, *g, *b, *alpha};
    }
    if (name == "hsl" || name == "hsla") {
        const auto h = hueDegrees(arguments.values[0]);
        const auto s = fraction(arguments.values[1]);
        const auto l = fraction(arguments.values[2]);
        if (!h || !s || !l) {
            return std::nullopt;
        }
        return hslColour(*h, *s, *l, *alpha);
    }
    // From here on only the forms with spaces are valid; rgb() and hsl() above take commas as
    // well.
    if (arguments.commas) {
        return std::nullopt;
    }
    if (name == "oklab") {
        const auto l = labLightness(arguments.values[0]);
        const auto a = labAxis(arguments.values[1]);
        const auto b = labAxis(arguments.values[2]);
        if (!l || !a || !b) {
            return std::nullopt;
        }
        return fromOklab(Lab{*l, *a, *b}, *alpha);
    }
    if (name == "oklch") {
        const auto l = labLightness(arguments.values[0]);
        const auto c = labAxis(arguments.values[1]);
        const auto h = hueDegrees(arguments.values[2]);
        if (!l || !c || !h) {
            return std::nullopt;
        }
        // A negative chroma would turn the colour to the opposite hue, so it is raised to zero.
        return fromOklab(fromLch(*l, std::max(*c, 0.0), *h), *alpha);
    }
    return std::nullopt;
}

// The range must hold one colour and nothing else but spaces around it. `depth` counts the
// color-mix() and light-dark() calls already entered.
std::optional<Rgba> colourIn(const std::vector<Token>& tokens, std::size_t begin, std::size_t end,
                             int depth) {
    while (begin < end && tokens[begin].type == TokenType::whitespace) {
        ++begin;
    }
    while (end > begin && tokens[end - 1].type == TokenType::whitespace) {
        --end;
    }
    if (begin >= end) {
        return std::nullopt;
    }
    const Token& first = tokens[begin];
    if (first.type == TokenType::hash && end == begin + 1) {
        return hashColour(first.value);
    }
    if (first.type == TokenType::ident && end == begin + 1) {
        const std::string name = asciiLower(first.value);
        if (name == "transparent") {
            // Black with no alpha: in a premultiplied mix its channels weigh nothing.
            return Rgba{0, 0, 0, 0};
        }
        for (const NamedColour& named : rewrittenNames) {
            if (named.name == name) {
                return Rgba{static_cast<double>(named.rgb >> 16),
                            static_cast<double>((named.rgb >> 8) & 0xff),
                            static_cast<double>(named.rgb & 0xff), 1};
            }
        }
        // Other names give nothing here, and filterReadsColour takes that as its sign that the
        // name can stand as written.
        return std::nullopt;
    }
    // The function must reach to the end of the range, so a value with something after the closing
    // bracket is not read as a colour.
    if (first.type == TokenType::function && componentEnd(tokens, begin, end) == end) {
        return functionColour(tokens, begin, end, depth);
    }
    return std::nullopt;
}

}  // namespace

std::optional<Rgba> readColour(const std::vector<Token>& tokens, std::size_t begin,
                               std::size_t end) {
    return colourIn(tokens, begin, end, 0);
}

// The range must not be empty and must start at the colour itself, since the first token is read
// without a test and spaces are not skipped.
bool filterReadsColour(const std::vector<Token>& tokens, std::size_t begin, std::size_t end) {
    const Token& first = tokens[begin];
    if (first.type == TokenType::hash) {
        // The forms with four and eight digits carry alpha and are not among those the filter
        // reads.
        return first.value.size() == 3 || first.value.size() == 6;
    }
    if (first.type == TokenType::ident) {
        // "transparent" is no colour to the filter, which leaves the record without one, as
        // nothing painted is.
        return asciiLower(first.value) == "transparent" || !readColour(tokens, begin, end);
    }
    if (first.type != TokenType::function || asciiLower(first.value) != "rgb") {
        return false;
    }
    std::size_t values = 0;
    std::size_t commas = 0;
    for (std::size_t i = begin + 1; i < end; ++i) {
        const Token& token = tokens[i];
        if (token.type == TokenType::number) {
            // A plus sign shows only in the token's text, as the number of "+5" is the same as
            // that of "5".
            if (!token.integer || token.number < 0 || token.text.front() == '+') {
                return false;
            }
            ++values;
        } else if (token.type == TokenType::comma) {
            ++commas;
        } else if (token.type != TokenType::whitespace && token.type != TokenType::closeParen) {
            return false;
        }
    }
    // Demands the comma form with three whole numbers: rgb(1, 2, 3) passes, rgb(1 2 3) has no
    // commas and fails, and a percentage or a "/" has already returned false.
    return values == 3 && commas == 2;
}

std::string hexOf(const Rgba& colour) {
    const auto over = [&](double c) {
        const double mixed = c * colour.alpha + 255 * (1 - colour.alpha);
        // The clamp must come before the conversion to unsigned, where a negative channel would
        // wrap. It also holds v to 255, so both indexes into `digits` stay below 16.
        return static_cast<unsigned>(std::lround(std::clamp(mixed, 0.0, 255.0)));
    };
    constexpr std::string_view digits = "0123456789abcdef";
    std::string out = "#";
    for (const double c : {colour.red, colour.green, colour.blue}) {
        const unsigned v = over(c);
        out += digits[v >> 4];
        out += digits[v & 15];
    }
    return out;
}

}  // namespace telvo::adapt
