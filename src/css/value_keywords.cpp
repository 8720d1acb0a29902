#include "css/value_keywords.h"

#include "css/perfect_hash.h"
#include "css/vocabulary_index.h"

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

// 4096 slots for 173 keywords: a multiplier that places them all is found within a few dozen
// tries, few enough for the compilers' limits on compile-time evaluation.
constexpr auto keywordHash = buildWordPairHash<12>(keywordNames);

constexpr bool keywordsAreLowerCase() {
    for (const ValueKeyword& row : valueKeywordTable) {
        for (char c : row.name) {
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) {
                return false;
            }
        }
    }
    return true;
}

// The run of weights holds the words of the font-weight vocabulary but normal, which the font
// shorthand reads as any of its parts.
constexpr bool weightRunIsTheVocabulary() {
    std::size_t inRun = 0;
    for (const hostformat::vocab::Word& word : hostformat::vocab::fontWeight.words) {
        const ValueId id = keywordId(word.keyword);
        if (word.keyword != "normal") {
            if (id < firstFontWeight || id > lastFontWeight) {
                return false;
            }
            ++inRun;
        }
    }
    return inRun == static_cast<std::size_t>(lastFontWeight - firstFontWeight + 1);
}

static_assert(keywordsAreLowerCase(), "keywords are lower case");
static_assert(weightRunIsTheVocabulary());
static_assert(isPerfectFor(keywordHash, keywordNames), "the keyword hash has a collision");

}  // namespace

ValueId valueIdOf(std::string_view word) noexcept {
    if (word.size() < minValueKeywordLength || word.size() > maxValueKeywordLength) {
        return 0;
    }
    const std::size_t index = keywordHash.findExact(word);
    return index == keywordHash.noKey ? ValueId{0} : valueKeywordTable[index].id;
}

ValueId valueIdOfAnyCase(std::string_view word) noexcept {
    if (word.size() < minValueKeywordLength || word.size() > maxValueKeywordLength) {
        return 0;
    }
    const std::size_t index = keywordHash.find(word);
    return index == keywordHash.noKey ? ValueId{0} : valueKeywordTable[index].id;
}

bool isBorderStyleKeyword(std::string_view word) noexcept {
    return wordOf<hostformat::vocab::borderStyle>(valueIdOfAnyCase(word)) != nullptr;
}

}  // namespace telvo::css
