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
    std::string_view name;
    unsigned rgb;
};

// Names the filter lacks, and the two it holds with values other than CSS's.
constexpr std::array<NamedColour, 3> rewrittenNames{{
    {"mediumpurple", 0x9370db},
    {"palevioletred", 0xdb7093},
    {"rebeccapurple", 0x663399},
}};

int hexValue(char c) noexcept {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(c | 0x20);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::optional<Rgba> hashColour(std::string_view hex) {
    for (const char c : hex) {
        if (hexValue(c) < 0) {
            return std::nullopt;
        }
    }
    std::array<double, 4> channels{0, 0, 0, 255};
    if (hex.size() == 3 || hex.size() == 4) {
        for (std::size_t i = 0; i < hex.size(); ++i) {
            channels[i] = hexValue(hex[i]) * 17;
        }
    } else if (hex.size() == 6 || hex.size() == 8) {
        for (std::size_t i = 0; i < hex.size() / 2; ++i) {
            channels[i] = hexValue(hex[2 * i]) * 16 + hexValue(hex[2 * i + 1]);
        }
    } else {
        return std::nullopt;
    }
    return Rgba{channels[0], channels[1], channels[2], channels[3] / 255};
}

// The arguments of a colour function: numbers, percentages and angles, between commas or
// spaces, with "/" before the alpha.
struct Arguments {
    std::vector<const Token*> values;
    const Token* alpha = nullptr;
    bool commas = false;
    bool valid = true;
};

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
    if (out.commas && out.values.size() == 4 && !slash) {
        out.alpha = out.values.back();
        out.values.pop_back();
    }
    out.valid = out.valid && out.values.size() == 3;
    return out;
}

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

std::optional<double> channel(const Token* token) {
    if (token->type == TokenType::number) {
        return std::clamp(token->number, 0.0, 255.0);
    }
    if (token->type == TokenType::percentage) {
        return std::clamp(token->number * 255 / 100, 0.0, 255.0);
    }
    return std::nullopt;
}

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

std::optional<double> fraction(const Token* token) {
    if (token->type == TokenType::percentage || token->type == TokenType::number) {
        return std::clamp(token->number / 100, 0.0, 1.0);
    }
    return std::nullopt;
}

// hsl to rgb as CSS Color 4 gives it.
Rgba hslColour(double hue, double saturation, double lightness, double alpha) {
    hue = std::fmod(hue, 360);
    if (hue < 0) {
        hue += 360;
    }
    const auto f = [&](double n) {
        const double k = std::fmod(n + hue / 30, 12);
        const double a = saturation * std::min(lightness, 1 - lightness);
        return lightness - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    return Rgba{f(0) * 255, f(8) * 255, f(4) * 255, alpha};
}

std::optional<Rgba> functionColour(const std::vector<Token>& tokens, std::size_t begin,
                                   std::size_t end) {
    const std::string name = asciiLower(tokens[begin].value);
    // The arguments lie between the function token and its ")".
    const std::size_t last = tokens[end - 1].type == TokenType::closeParen ? end - 1 : end;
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
    return std::nullopt;
}

}  // namespace

std::optional<Rgba> readColour(const std::vector<Token>& tokens, std::size_t begin,
                               std::size_t end) {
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
            return Rgba{0, 0, 0, 0};
        }
        for (const NamedColour& named : rewrittenNames) {
            if (named.name == name) {
                return Rgba{static_cast<double>(named.rgb >> 16),
                            static_cast<double>((named.rgb >> 8) & 0xff),
                            static_cast<double>(named.rgb & 0xff), 1};
            }
        }
        return std::nullopt;
    }
    if (first.type == TokenType::function) {
        return functionColour(tokens, begin, end);
    }
    return std::nullopt;
}

bool filterReadsColour(const std::vector<Token>& tokens, std::size_t begin, std::size_t end) {
    const Token& first = tokens[begin];
    if (first.type == TokenType::hash) {
        return first.value.size() == 3 || first.value.size() == 6;
    }
    if (first.type == TokenType::ident) {
        return !readColour(tokens, begin, end).has_value();
    }
    if (first.type != TokenType::function || asciiLower(first.value) != "rgb") {
        return false;
    }
    std::size_t values = 0;
    std::size_t commas = 0;
    for (std::size_t i = begin + 1; i < end; ++i) {
        const Token& token = tokens[i];
        if (token.type == TokenType::number) {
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
    return values == 3 && commas == 2;
}

std::string hexOf(const Rgba& colour) {
    const auto over = [&](double c) {
        const double mixed = c * colour.alpha + 255 * (1 - colour.alpha);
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
