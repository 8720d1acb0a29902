// The value keyword table: the 173 CSS keywords the shorthand expanders and the import mapping
// classify words by, each with its ValueId, listed once in css/value_keywords.def. Other parts test
// the runs firstBorderStyle..lastBorderStyle, firstFontSize..lastFontSize and
// firstFontWeight..lastFontWeight directly.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace telvo::css {

// 1..173; 0 for a word that is no keyword.
using ValueId = int;

struct ValueKeyword {
    std::string_view name;  // lower case ASCII
    ValueId id;
};

namespace detail {

// The position of each line of the list, counting from 1; `end` follows the last.
enum class KeywordLine : ValueId {
    noKeyword,
#define TELVO_KEYWORD(constant, keyword) constant,
#include "css/value_keywords.def"
#undef TELVO_KEYWORD
    end
};

}  // namespace detail

// The ids by keyword, derived from the list; css/value_keywords.def gives the naming rules.
namespace kw {
#define TELVO_KEYWORD(constant, keyword) \
    inline constexpr ValueId constant = static_cast<ValueId>(detail::KeywordLine::constant);
#include "css/value_keywords.def"
#undef TELVO_KEYWORD
}  // namespace kw

inline constexpr std::size_t valueKeywordCount =
    static_cast<std::size_t>(detail::KeywordLine::end) - 1;
// The lengths of the shortest and longest keywords; words outside them are not looked up.
inline constexpr std::size_t minValueKeywordLength = 3;
inline constexpr std::size_t maxValueKeywordLength = 20;

// In id order.
inline constexpr std::array<ValueKeyword, valueKeywordCount> valueKeywordTable{{
#define TELVO_KEYWORD(constant, keyword) {keyword, kw::constant},
#include "css/value_keywords.def"
#undef TELVO_KEYWORD
}};

inline constexpr ValueId firstBorderStyle = kw::none;
inline constexpr ValueId lastBorderStyle = kw::outset;
inline constexpr ValueId firstFontSize = kw::xxSmall;
inline constexpr ValueId lastFontSize = kw::larger;
inline constexpr ValueId firstFontWeight = kw::bold;
inline constexpr ValueId lastFontWeight = kw::weight900;

// The keyword's id, compared exactly and case-sensitively (callers that want to ignore case
// lower-case the word first); 0 for any other word and for one shorter than 3 or longer than
// 20 characters.
ValueId valueIdOf(std::string_view word) noexcept;
// The same lookup with A..Z in `word` matching the lower-case keywords.
ValueId valueIdOfAnyCase(std::string_view word) noexcept;

// True when a lower-cased copy of `word` is one of the border styles none, hidden, dotted,
// dashed, solid, double, groove, ridge, inset, outset.
bool isBorderStyleKeyword(std::string_view word) noexcept;

}  // namespace telvo::css
