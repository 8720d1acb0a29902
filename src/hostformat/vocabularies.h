// The vocabularies of the keyword-bearing properties, one table each. A row is one CSS keyword of
// the property: whether validation keeps a declaration of it, what import makes of it and whether
// export writes it back. The value keywords, the validation lists, the import mappings, the
// exchange format's words, export's words, the installed header's keyword codes, the format
// tables of the documents, the support profile and the fuzz dictionary are derived from these
// rows.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

#include "hostformat/style_record.h"

namespace telvo::hostformat::vocab {

// A row's code when import writes nothing for the keyword.
inline constexpr std::uint32_t noCode = std::numeric_limits<std::uint32_t>::max();

namespace wordflag {
// Validation keeps a declaration with the keyword; a row without it names a code of the format
// that CSS does not give the property.
inline constexpr std::uint8_t accepted = 1u << 0;
// Export writes the keyword for the row's code and detail (one row each).
inline constexpr std::uint8_t written = 1u << 1;
// Display: the style gets no more than its kind and its display block.
inline constexpr std::uint8_t stopsMapping = 1u << 2;
// Display: the block is a table block, the keyword block followed by the cell payload.
inline constexpr std::uint8_t tableBlock = 1u << 3;
}  // namespace wordflag

struct Word {
    std::string_view keyword;  // lower-case ASCII
    std::uint32_t code;        // what import writes: the block's code or the field's value
    // What import writes besides: display, the style kind; a bullet list, its bullet character;
    // a page break, the paragraph flag.
    std::uint32_t detail;
    std::uint8_t flags;  // wordflag::

    constexpr bool accepted() const { return (flags & wordflag::accepted) != 0; }
    constexpr bool written() const { return (flags & wordflag::written) != 0; }
    constexpr bool imported() const { return code != noCode; }
};

// Where the codes of a vocabulary go.
enum class Target : std::uint8_t {
    keywordBlock,  // the code of a keyword block with the vocabulary's extension id
    field,         // the value of a field of the fixed part or the table payload
    validation,    // nothing: validation alone reads the words
};

struct Vocabulary {
    std::string_view name;  // the property, or the properties' common part
    Target target;
    std::uint32_t block;     // keywordBlock: the extension id
    std::string_view field;  // field: the field's name in the layout
    std::span<const Word> words;
};

namespace detail {
constexpr Word accepted(std::string_view keyword, std::uint32_t code = noCode,
                        std::uint32_t detail = 0, std::uint8_t flags = 0) {
    return {keyword, code, detail, static_cast<std::uint8_t>(flags | wordflag::accepted)};
}
constexpr Word written(std::string_view keyword, std::uint32_t code, std::uint32_t detail = 0) {
    return accepted(keyword, code, detail, wordflag::written);
}
constexpr Word formatOnly(std::string_view keyword, std::uint32_t code) {
    return {keyword, code, 0, 0};
}
}  // namespace detail

namespace words {
using namespace detail;
namespace r = record;
inline constexpr std::uint8_t stops = wordflag::stopsMapping;
inline constexpr std::uint8_t table = wordflag::tableBlock;

// A keyword block's code is the row's number: one code space for every block, in which a code
// names one word. Display codes run in code order; the style kind is what the record gets.
inline constexpr std::array display{
    accepted("inline", 6, r::characterStyle),
    accepted("block", 7, r::paragraphStyle),
    accepted("run-in", 8, r::noKind, stops),
    formatOnly("compact", 9),
    formatOnly("marker", 10),
    accepted("table", 11, r::paragraphStyle, table),
    accepted("inline-table", 12, r::paragraphStyle, table),
    accepted("table-row-group", 13, r::noKind, stops),
    accepted("table-header-group", 14, r::noKind, stops),
    accepted("table-footer-group", 15, r::noKind, stops),
    accepted("table-row", 16, r::paragraphStyle, table),
    accepted("table-column-group", 17, r::noKind, stops),
    accepted("table-column", 18, r::noKind, stops),
    accepted("table-cell", 19, r::paragraphStyle, table),
    accepted("table-caption", 20, r::noKind, stops),
    accepted("none", 21, r::noKind, stops),
    formatOnly("hidden", 22),
    accepted("list-item", 23, r::paragraphStyle),
};

inline constexpr std::array whiteSpace{
    accepted("normal", 25),
    accepted("pre", 26),
    accepted("nowrap", 27),
};

inline constexpr std::array position{
    accepted("static", 28),
    accepted("relative", 29),
    accepted("absolute", 30),
    accepted("fixed", 31),
};

inline constexpr std::array floating{
    accepted("right", 33),
    accepted("left", 34),
    accepted("none"),
};

// page-break-before and page-break-after: a block of the code each, and a paragraph flag for the
// keyword that has one.
inline constexpr std::array pageBreakBefore{
    accepted("right", 33),
    accepted("left", 34),
    written("always", 35, r::paraflag::pageBreakBefore),
    accepted("avoid", 36),
    accepted("auto", 37),
};
inline constexpr std::array pageBreakAfter{
    accepted("right", 33),  accepted("left", 34),
    accepted("always", 35), written("avoid", 36, r::paraflag::keepWithNext),
    accepted("auto", 37),
};
// The paragraph flag alone.
inline constexpr std::array pageBreakInside{
    accepted("auto"),
    written("avoid", r::paraflag::keepTogether, r::paraflag::keepTogether),
};

// paraFlags' alignment bits.
inline constexpr std::array textAlign{
    written("left", r::paraflag::alignLeft),
    written("right", r::paraflag::alignRight),
    written("center", r::paraflag::alignCenter),
    written("justify", r::paraflag::alignJustify),
};

// The table payload's verticalAlign.
inline constexpr std::array verticalAlign{
    accepted("baseline"),
    accepted("sub"),
    accepted("super"),
    accepted("top", extblock::table::verticalAlignTop),
    accepted("text-top"),
    accepted("middle", extblock::table::verticalAlignMiddle),
    accepted("bottom", extblock::table::verticalAlignBottom),
    accepted("text-bottom"),
};

// listKind, and bulletChar for the bullet lists. A keyword without a row here numbers with
// decimals.
inline constexpr std::array listStyleType{
    accepted("none", r::noList),
    written("disc", r::bulletList, r::roundBullet),
    written("circle", r::bulletList, r::circleBullet),
    written("square", r::bulletList, r::squareBullet),
    written("decimal", r::decimalList),
    accepted("decimal-leading-zero", r::decimalList),
    written("lower-roman", r::lowerRomanList),
    written("upper-roman", r::upperRomanList),
    accepted("lower-greek", r::decimalList),
    written("lower-alpha", r::lowerAlphaList),
    accepted("lower-latin", r::lowerAlphaList),
    written("upper-alpha", r::upperAlphaList),
    accepted("upper-latin", r::upperAlphaList),
    accepted("armenian", r::decimalList),
    accepted("georgian", r::decimalList),
};

// borderFlags' line bits; the other styles draw no line.
inline constexpr std::array borderStyle{
    accepted("none"),
    accepted("hidden"),
    accepted("dotted", r::borderflag::singleLine),
    accepted("dashed", r::borderflag::singleLine),
    written("solid", r::borderflag::singleLine),
    written("double", r::borderflag::doubleLine),
    accepted("groove", r::borderflag::singleLine),
    accepted("ridge", r::borderflag::singleLine),
    accepted("inset", r::borderflag::singleLine),
    accepted("outset", r::borderflag::singleLine),
};

// fontWeight.
inline constexpr std::array fontWeight{
    written("normal", 400), written("bold", 700), accepted("bolder", 700), accepted("lighter", 400),
    accepted("light", 400), accepted("100", 400), accepted("200", 400),    accepted("300", 400),
    accepted("400", 400),   accepted("500", 400), accepted("600", 700),    accepted("700", 700),
    accepted("800", 700),   accepted("900", 700),
};

// italic.
inline constexpr std::array fontStyle{
    written("normal", 0),
    written("italic", 1),
    accepted("oblique"),
};

// Import writes nothing; export writes inside for a first indent of 0 or more, outside for a
// negative one.
inline constexpr std::array listStylePosition{
    written("inside", noCode),
    written("outside", noCode),
};

// Properties whose keywords validation alone reads: the host has no place for them.
inline constexpr std::array backgroundAttachment{accepted("fixed"), accepted("scroll")};
inline constexpr std::array borderCollapse{accepted("collapse"), accepted("separate")};
inline constexpr std::array captionSide{accepted("top"), accepted("bottom")};
inline constexpr std::array clear{accepted("none"), accepted("left"), accepted("right"),
                                  accepted("both")};
inline constexpr std::array direction{accepted("ltr"), accepted("rtl")};
inline constexpr std::array emptyCells{accepted("show"), accepted("hide")};
inline constexpr std::array fontVariant{accepted("normal"), accepted("small-caps")};
inline constexpr std::array overflow{accepted("visible"), accepted("hidden"), accepted("scroll"),
                                     accepted("auto")};
inline constexpr std::array tableLayout{accepted("auto"), accepted("fixed")};
inline constexpr std::array textTransform{accepted("none"), accepted("capitalize"),
                                          accepted("uppercase"), accepted("lowercase")};
inline constexpr std::array unicodeBidi{accepted("normal"), accepted("embed"),
                                        accepted("bidi-override")};
inline constexpr std::array visibility{accepted("visible"), accepted("hidden"),
                                       accepted("collapse")};
}  // namespace words

inline constexpr Vocabulary display{"display", Target::keywordBlock, extblock::display, "",
                                    words::display};
inline constexpr Vocabulary whiteSpace{"white-space", Target::keywordBlock, extblock::whiteSpace,
                                       "", words::whiteSpace};
inline constexpr Vocabulary position{"position", Target::keywordBlock, extblock::position, "",
                                     words::position};
inline constexpr Vocabulary floating{"float", Target::keywordBlock, extblock::floating, "",
                                     words::floating};
inline constexpr Vocabulary pageBreakBefore{"page-break-before", Target::keywordBlock,
                                            extblock::pageBreakBefore, "", words::pageBreakBefore};
inline constexpr Vocabulary pageBreakAfter{"page-break-after", Target::keywordBlock,
                                           extblock::pageBreakAfter, "", words::pageBreakAfter};
inline constexpr Vocabulary pageBreakInside{"page-break-inside", Target::field, 0, "paraFlags",
                                            words::pageBreakInside};
inline constexpr Vocabulary textAlign{"text-align", Target::field, 0, "paraFlags",
                                      words::textAlign};
inline constexpr Vocabulary verticalAlign{"vertical-align", Target::field, 0, "verticalAlign",
                                          words::verticalAlign};
inline constexpr Vocabulary listStyleType{"list-style-type", Target::field, 0, "listKind",
                                          words::listStyleType};
inline constexpr Vocabulary listStylePosition{"list-style-position", Target::field, 0,
                                              "firstIndent", words::listStylePosition};
inline constexpr Vocabulary borderStyle{"border-style", Target::field, 0, "borderFlags",
                                        words::borderStyle};
inline constexpr Vocabulary fontWeight{"font-weight", Target::field, 0, "fontWeight",
                                       words::fontWeight};
inline constexpr Vocabulary fontStyle{"font-style", Target::field, 0, "italic", words::fontStyle};

inline constexpr Vocabulary backgroundAttachment{"background-attachment", Target::validation, 0, "",
                                                 words::backgroundAttachment};
inline constexpr Vocabulary borderCollapse{"border-collapse", Target::validation, 0, "",
                                           words::borderCollapse};
inline constexpr Vocabulary captionSide{"caption-side", Target::validation, 0, "",
                                        words::captionSide};
inline constexpr Vocabulary clear{"clear", Target::validation, 0, "", words::clear};
inline constexpr Vocabulary direction{"direction", Target::validation, 0, "", words::direction};
inline constexpr Vocabulary emptyCells{"empty-cells", Target::validation, 0, "", words::emptyCells};
inline constexpr Vocabulary fontVariant{"font-variant", Target::validation, 0, "",
                                        words::fontVariant};
inline constexpr Vocabulary overflow{"overflow", Target::validation, 0, "", words::overflow};
inline constexpr Vocabulary tableLayout{"table-layout", Target::validation, 0, "",
                                        words::tableLayout};
inline constexpr Vocabulary textTransform{"text-transform", Target::validation, 0, "",
                                          words::textTransform};
inline constexpr Vocabulary unicodeBidi{"unicode-bidi", Target::validation, 0, "",
                                        words::unicodeBidi};
inline constexpr Vocabulary visibility{"visibility", Target::validation, 0, "", words::visibility};

inline constexpr std::array all{
    &display,           &whiteSpace,      &position,    &floating,      &pageBreakBefore,
    &pageBreakAfter,    &pageBreakInside, &textAlign,   &verticalAlign, &listStyleType,
    &listStylePosition, &borderStyle,     &fontWeight,  &fontStyle,     &backgroundAttachment,
    &borderCollapse,    &captionSide,     &clear,       &direction,     &emptyCells,
    &fontVariant,       &overflow,        &tableLayout, &textTransform, &unicodeBidi,
    &visibility,
};

// True when the vocabulary has a row of `keyword`.
constexpr bool has(const Vocabulary& vocabulary, std::string_view keyword) {
    for (const Word& word : vocabulary.words) {
        if (word.keyword == keyword) {
            return true;
        }
    }
    return false;
}

// The keyword export writes for `code`; `otherwise` when no row writes it.
constexpr std::string_view writtenWord(const Vocabulary& vocabulary, std::uint32_t code,
                                       std::string_view otherwise) {
    for (const Word& word : vocabulary.words) {
        if (word.written() && word.imported() && word.code == code) {
            return word.keyword;
        }
    }
    return otherwise;
}

// The position of the first row export writes; the row count when it writes none.
constexpr std::size_t firstWritten(const Vocabulary& vocabulary) {
    std::size_t at = 0;
    while (at < vocabulary.words.size() && !vocabulary.words[at].written()) {
        ++at;
    }
    return at;
}

// How many distinct codes the vocabulary's rows give, and those codes with their words in code
// order (the first row of a code names it).
constexpr std::size_t codeCount(const Vocabulary& vocabulary) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < vocabulary.words.size(); ++i) {
        const Word& word = vocabulary.words[i];
        const auto earlier = vocabulary.words.first(i);
        if (word.imported() &&
            std::ranges::find(earlier, word.code, &Word::code) == earlier.end()) {
            ++count;
        }
    }
    return count;
}

template <const Vocabulary& V>
constexpr auto codeWords() {
    std::array<std::pair<std::uint32_t, std::string_view>, codeCount(V)> out{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < V.words.size(); ++i) {
        const Word& word = V.words[i];
        const auto earlier = V.words.first(i);
        if (word.imported() &&
            std::ranges::find(earlier, word.code, &Word::code) == earlier.end()) {
            out[n++] = {word.code, word.keyword};
        }
    }
    std::ranges::sort(out, {}, &std::pair<std::uint32_t, std::string_view>::first);
    return out;
}

// Display: the codes whose block is a table block, in code order.
inline constexpr auto tableDisplayCodes = [] {
    constexpr std::size_t count = static_cast<std::size_t>(std::ranges::count_if(
        words::display, [](const Word& w) { return (w.flags & wordflag::tableBlock) != 0; }));
    std::array<std::uint32_t, count> out{};
    std::size_t n = 0;
    for (const Word& word : words::display) {
        if ((word.flags & wordflag::tableBlock) != 0) {
            out[n++] = word.code;
        }
    }
    std::ranges::sort(out);
    return out;
}();

constexpr bool isTableDisplayCode(std::uint32_t code) {
    return std::ranges::find(tableDisplayCodes, code) != tableDisplayCodes.end();
}

// The code of `keyword` in a keyword-block vocabulary, for the code that needs one by name.
consteval std::uint32_t codeOf(const Vocabulary& vocabulary, std::string_view keyword) {
    for (const Word& word : vocabulary.words) {
        if (word.keyword == keyword && word.imported()) {
            return word.code;
        }
    }
    throw "the vocabulary gives the keyword no code";
}

// Across the keyword blocks a code names one word, and a word has one code.
constexpr bool codesAreOneSpace() {
    for (const Vocabulary* a : all) {
        for (const Vocabulary* b : all) {
            if (a->target != Target::keywordBlock || b->target != Target::keywordBlock) {
                continue;
            }
            for (const Word& x : a->words) {
                for (const Word& y : b->words) {
                    if (x.imported() && y.imported() &&
                        ((x.code == y.code) != (x.keyword == y.keyword))) {
                        return false;
                    }
                }
            }
        }
    }
    return true;
}
static_assert(codesAreOneSpace(), "a keyword code names one word in every block");

// Every keyword is lower-case ASCII; within a vocabulary no keyword repeats, and one row at most
// is written back for a code and its detail.
constexpr bool wellFormed(const Vocabulary& vocabulary) {
    const auto rows = vocabulary.words;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].keyword.empty()) {
            return false;
        }
        for (const char c : rows[i].keyword) {
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) {
                return false;
            }
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (rows[j].keyword == rows[i].keyword ||
                (rows[j].written() && rows[i].written() && rows[j].imported() &&
                 rows[j].code == rows[i].code && rows[j].detail == rows[i].detail)) {
                return false;
            }
        }
    }
    return true;
}
static_assert(std::ranges::all_of(all, [](const Vocabulary* v) { return wellFormed(*v); }));

}  // namespace telvo::hostformat::vocab
