// The value keyword table: the CSS keywords the shorthand expanders and the import mapping
// classify words by, each with its ValueId: the words of css/value_keywords.def, then those of the
// vocabularies (hostformat/vocabularies.h) that the list lacks. Other parts test the runs
// firstFontSize..lastFontSize and firstFontWeight..lastFontWeight directly.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "hostformat/vocabularies.h"

namespace telvo::css {

// 1..valueKeywordCount; 0 for a word that is no keyword.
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

namespace detail {

inline constexpr std::array listedKeywords{
#define TELVO_KEYWORD(constant, keyword) std::string_view{keyword},
#include "css/value_keywords.def"
#undef TELVO_KEYWORD
};

// Calls `add` with each word of the vocabularies that neither the list nor an earlier
// vocabulary has, in the order of hostformat::vocab::all.
template <class Add>
constexpr void forEachVocabularyKeyword(Add add) {
    namespace vocab = hostformat::vocab;
    for (std::size_t v = 0; v < vocab::all.size(); ++v) {
        for (const vocab::Word& word : vocab::all[v]->words) {
            bool known = std::ranges::find(listedKeywords, word.keyword) != listedKeywords.end();
            for (std::size_t earlier = 0; earlier < v && !known; ++earlier) {
                known = vocab::has(*vocab::all[earlier], word.keyword);
            }
            if (!known) {
                add(word.keyword);
            }
        }
    }
}

constexpr std::size_t vocabularyKeywordCount() {
    std::size_t count = 0;
    forEachVocabularyKeyword([&](std::string_view) { ++count; });
    return count;
}

}  // namespace detail

inline constexpr std::size_t valueKeywordCount =
    detail::listedKeywords.size() + detail::vocabularyKeywordCount();

// In id order.
inline constexpr auto valueKeywordTable = [] {
    std::array<ValueKeyword, valueKeywordCount> table{};
    std::size_t at = 0;
    for (const std::string_view keyword : detail::listedKeywords) {
        table[at] = {keyword, static_cast<ValueId>(at + 1)};
        ++at;
    }
    detail::forEachVocabularyKeyword([&](std::string_view keyword) {
        table[at] = {keyword, static_cast<ValueId>(at + 1)};
        ++at;
    });
    return table;
}();

// The lengths of the shortest and longest keywords; words outside them are not looked up.
inline constexpr std::size_t minValueKeywordLength =
    std::ranges::min(valueKeywordTable, {}, [](const ValueKeyword& k) {
        return k.name.size();
    }).name.size();
inline constexpr std::size_t maxValueKeywordLength =
    std::ranges::max(valueKeywordTable, {}, [](const ValueKeyword& k) {
        return k.name.size();
    }).name.size();

// The id of a keyword of the table, for tables built while compiling; 0 for any other word.
constexpr ValueId keywordId(std::string_view keyword) {
    for (const ValueKeyword& row : valueKeywordTable) {
        if (row.name == keyword) {
            return row.id;
        }
    }
    return 0;
}

static_assert(std::ranges::all_of(detail::listedKeywords,
                                  [](std::string_view keyword) {
                                      return std::ranges::count(detail::listedKeywords, keyword) ==
                                             1;
                                  }),
              "a keyword is listed once");

inline constexpr ValueId firstFontSize = kw::xxSmall;
inline constexpr ValueId lastFontSize = kw::larger;
inline constexpr ValueId firstFontWeight = kw::bold;
inline constexpr ValueId lastFontWeight = kw::weight900;

// The keyword's id, compared exactly and case-sensitively (callers that want to ignore case
// lower-case the word first); 0 for any other word.
ValueId valueIdOf(std::string_view word) noexcept;
// The same lookup with A..Z in `word` matching the lower-case keywords.
ValueId valueIdOfAnyCase(std::string_view word) noexcept;

// True when `word`, in any case, is a word of the border-style vocabulary.
bool isBorderStyleKeyword(std::string_view word) noexcept;

}  // namespace telvo::css
