/*
 * Classifies a value text as a length, a digit string, a colour or a border width by scanning its
 * characters and, for colour names, by a lookup in a hash built at compile time. The length test
 * and the colour test are one template each, instantiated once for exact and once for any-case
 * matching, and the public functions wrap these. isColor on a std::string also rewrites its
 * argument; asColorTestLeaves and colorAsStored give that rewritten form to callers that hold only
 * a view.
 */
#include "expand/value_classes.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "css/perfect_hash.h"
#include "values/ascii.h"
#include "values/color_names.h"
#include "values/font_vocabulary.h"
#include "values/lengths.h"

namespace telvo::expand {
namespace {

using values::isAsciiDigit;

constexpr bool isNumberCharacter(char c) noexcept {
    return isAsciiDigit(c) || c == '.';
}

// The names of both colour lists: the colour test asks whether a text is one, not for its colour.
constexpr auto colorNameKeys = [] {
    // The size has to cover both lists together: one name too many would index past the array,
    // which constant evaluation turns into a compile error.
    std::array<std::string_view, values::ColorNameTable::size()> names{};
    std::size_t at = 0;
    for (const values::NamedColor& row : values::namedColors) {
        names[at++] = row.name;
    }
    for (const values::SystemColorName& row : values::systemColorNames) {
        names[at++] = row.name;
    }
    return names;
}();

// 4096 slots for 173 names, as for the value keywords.
constexpr auto colorNameHash = css::buildWordPairHash<12>(colorNameKeys);
static_assert(css::isPerfectFor(colorNameHash, colorNameKeys),
              "the colour-name hash has a collision");

// A unit in any case is compared lower-cased.
template <bool unitInAnyCase>
bool isLengthWithUnit(std::string_view text) noexcept {
    if (text.empty() || !(isNumberCharacter(text.front()) || text.front() == '-')) {
        return false;
    }
    std::size_t at = text.front() == '-' ? 1 : 0;
    while (at < text.size() && isNumberCharacter(text[at])) {
        ++at;
    }
    if (at == text.size()) {
        return false;
    }
    if (text[at] == '%') {
        return true;
    }
    // A single letter after the number, as in "12p", ends here, before text[at + 1] could read
    // past the view.
    if (at + 1 == text.size()) {
        return false;
    }
    const auto unitChar = [](char c) { return unitInAnyCase ? values::toAsciiLower(c) : c; };
    return values::unitOfLetters(unitChar(text[at]), unitChar(text[at + 1])) !=
           values::LengthUnit::None;
}

template <bool rgbInAnyCase>
bool isColorWithPrefix(std::string_view text) {
    text = values::withoutTrailingSpace(text);
    // The length check also makes front() and the reads of text[0] to text[2] below valid.
    if (text.size() < 3) {
        return false;
    }
    if (text.starts_with("rgb") ||
        (rgbInAnyCase && values::toAsciiLower(text[0]) == 'r' &&
         values::toAsciiLower(text[1]) == 'g' && values::toAsciiLower(text[2]) == 'b')) {
        return true;
    }
    if (text.front() == '#') {
        return (text.size() == 4 || text.size() == 7) &&
               std::all_of(text.begin() + 1, text.end(), values::isHexDigit);
    }
    // Any name of either list in any case.
    if (text.size() > values::longestColorName) {
        return false;
    }
    return colorNameHash.find(text) != colorNameHash.noKey;
}

}  // namespace

bool isLength(std::string_view text) noexcept {
    return isLengthWithUnit<false>(text);
}

bool isLengthInAnyCase(std::string_view text) noexcept {
    return isLengthWithUnit<true>(text);
}

bool isDigits(std::string_view text) noexcept {
    return std::all_of(text.begin(), text.end(), isAsciiDigit);
}

bool isColor(std::string& text) {
    text.resize(values::withoutTrailingSpace(text).size());
    // The judgement comes before the lower-casing, which could change it: "RGB(0,0,0)" is no
    // colour here, yet is left as "rgb(0,0,0)", which would pass. The explicit view selects the
    // other overload; passing `text` itself would call this function again without end.
    const bool color = isColor(std::string_view(text));
    // The texts that reach the colour-name lookup.
    if (text.size() >= 3 && !text.starts_with("rgb") && text.front() != '#') {
        std::transform(text.begin(), text.end(), text.begin(), values::toAsciiLower);
    }
    return color;
}

std::string asColorTestLeaves(std::string_view text) {
    std::string left(text);
    isColor(left);
    return left;
}

std::string_view colorAsStored(std::string_view text, ColorNameBuffer& name) noexcept {
    text = values::withoutTrailingSpace(text);
    // Relies on the text having passed isColor: it is then not empty, so front() is valid, and a
    // name is at most longestColorName long, so it fits the buffer. The result views either `text`
    // or `name` and lives no longer than they do.
    if (text.starts_with("rgb") || text.front() == '#') {
        return text;
    }
    std::transform(text.begin(), text.end(), name.begin(), values::toAsciiLower);
    return {name.data(), text.size()};
}

bool isColor(std::string_view text) {
    return isColorWithPrefix<false>(text);
}

bool isColorInAnyCase(std::string_view text) {
    return isColorWithPrefix<true>(text);
}

int borderWidthPixels(std::string_view text) noexcept {
    // The keywords are in lower case, as the comparison needs.
    const auto& keywords = values::borderWidthKeywords;
    const auto found = std::ranges::find_if(keywords, [text](std::string_view keyword) {
        return values::equalsIgnoringCase(text, keyword);
    });
    // The width follows from the keyword's position, so the order of the list matters: position 1
    // gives 2 * 1 + 2 = 4.
    return found == keywords.end() ? 0 : 2 * static_cast<int>(found - keywords.begin()) + 2;
}

}  // namespace telvo::expand
