/*
 * Finds a word's keyword id through a perfect hash that is built at compile time from the names in
 * valueKeywordTable. Both lookups turn a word down by its length first, then ask the hash for the
 * one row it could be and compare it with that row's name, because a word that is no keyword can
 * land on a row too. They differ only in that comparison, exact or ignoring case.
 */
#include "css/value_keywords.h"

#include "css/perfect_hash.h"

namespace telvo::css {
namespace {

// Keeps the table's row order, so the index the hash gives back is also the row in
// valueKeywordTable.
constexpr auto keywordNames = [] {
    std::array<std::string_view, valueKeywordCount> names{};
    for (std::size_t i = 0; i < valueKeywordCount; ++i) {
        names[i] = valueKeywordTable[i].name;
    }
    return names;
}();

// 512 slots for 173 keywords keep the displacement search short and the data at 768 bytes.
constexpr auto keywordHash = buildPerfectHash<512, 128>(keywordNames);

constexpr bool keywordsAreLowerCaseWithinBounds() {
    // Each bound starts at the opposite limit, so the final test demands that some keyword has
    // exactly 3 characters and some keyword exactly 20.
    std::size_t shortest = maxValueKeywordLength;
    std::size_t longest = minValueKeywordLength;
    for (const ValueKeyword& row : valueKeywordTable) {
        for (char c : row.name) {
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) {
                return false;
            }
        }
        shortest = row.name.size() < shortest ? row.name.size() : shortest;
        longest = row.name.size() > longest ? row.name.size() : longest;
    }
    return shortest == minValueKeywordLength && longest == maxValueKeywordLength;
}

static_assert(valueKeywordCount == 173);
// Only the distances are checked: a line inserted into a run breaks the build.
static_assert(lastBorderStyle - firstBorderStyle == 9 && lastFontSize - firstFontSize == 8 &&
                  lastFontWeight - firstFontWeight == 12,
              "the ten border styles, nine font sizes and thirteen font weights are runs of lines");
static_assert(keywordsAreLowerCaseWithinBounds(),
              "keywords are lower case and the length bounds are those of the table");
static_assert(isPerfectFor(keywordHash, keywordNames), "the keyword hash has a collision");

}  // namespace

ValueId valueIdOf(std::string_view word) noexcept {
    if (word.size() < minValueKeywordLength || word.size() > maxValueKeywordLength) {
        return 0;
    }
    const std::size_t index = keywordHash.candidate(word);
    if (index == keywordHash.noKey) {
        return 0;
    }
    const std::string_view candidate = valueKeywordTable[index].name;
    // The hash folds case, so "Solid" reaches the row of "solid" and is turned down here.
    if (candidate.size() != word.size() || !keywordHash.sameBytes(candidate, word)) {
        return 0;
    }
    return valueKeywordTable[index].id;
}

ValueId valueIdOfAnyCase(std::string_view word) noexcept {
    if (word.size() < minValueKeywordLength || word.size() > maxValueKeywordLength) {
        return 0;
    }
    // The hash folds case.
    const std::size_t index = keywordHash.candidate(word);
    if (index == keywordHash.noKey ||
        !keywordHash.matchesInAnyCase(word, valueKeywordTable[index].name)) {
        return 0;
    }
    return valueKeywordTable[index].id;
}

bool isBorderStyleKeyword(std::string_view word) noexcept {
    const ValueId id = valueIdOfAnyCase(word);
    // A word that is no keyword has id 0, below the first id of the run.
    return id >= firstBorderStyle && id <= lastBorderStyle;
}

}  // namespace telvo::css
