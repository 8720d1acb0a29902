// The vocabularies of hostformat/vocabularies.h by value keyword id: the row of a keyword in
// constant time, and the ids of the words validation accepts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "css/value_keywords.h"
#include "hostformat/vocabularies.h"

namespace telvo::css {

namespace detail {

// For each id, 1 + the position of its accepted row in the vocabulary; 0 for none.
template <const hostformat::vocab::Vocabulary& V>
inline constexpr auto acceptedRowOfId = [] {
    static_assert(V.words.size() < 255);
    std::array<std::uint8_t, valueKeywordCount + 1> rows{};
    for (std::size_t i = 0; i < V.words.size(); ++i) {
        if (V.words[i].accepted()) {
            rows[static_cast<std::size_t>(keywordId(V.words[i].keyword))] =
                static_cast<std::uint8_t>(i + 1);
        }
    }
    return rows;
}();

}  // namespace detail

// The row of the keyword `id` that validation accepts; nullptr for any other id.
template <const hostformat::vocab::Vocabulary& V>
constexpr const hostformat::vocab::Word* wordOf(ValueId id) {
    const auto& rows = detail::acceptedRowOfId<V>;
    if (id <= 0 || static_cast<std::size_t>(id) >= rows.size()) {
        return nullptr;
    }
    const std::uint8_t row = rows[static_cast<std::size_t>(id)];
    return row == 0 ? nullptr : &V.words[row - 1u];
}

// The ids of the keywords validation accepts, in the vocabulary's order.
template <const hostformat::vocab::Vocabulary& V>
inline constexpr auto acceptedIds = [] {
    constexpr std::size_t count = static_cast<std::size_t>(std::ranges::count_if(
        V.words, [](const hostformat::vocab::Word& word) { return word.accepted(); }));
    std::array<ValueId, count> ids{};
    std::size_t at = 0;
    for (const hostformat::vocab::Word& word : V.words) {
        if (word.accepted()) {
            ids[at++] = keywordId(word.keyword);
        }
    }
    return ids;
}();

}  // namespace telvo::css
