#include "import/build_style.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>

#include "base/text_encoding.h"
#include "base/unaligned_words.h"
#include "css/vocabulary_index.h"
#include "import/style_mapping.h"

namespace telvo::import {
namespace {

namespace record = hostformat::record;
namespace extblock = hostformat::extblock;
namespace prop = css::prop;
namespace vocab = hostformat::vocab;

// What a style's display makes of it: a row of the display vocabulary, or one of the two below.
struct DisplayClass {
    std::uint16_t styleKind;
    std::uint32_t code;  // 0: no display block
    bool mappingContinues;
};

constexpr DisplayClass noDisplay = {record::paragraphStyle, 0, true};
constexpr DisplayClass tableCellByProperties = {record::paragraphStyle,
                                                vocab::codeOf(vocab::display, "table-cell"), true};

constexpr DisplayClass displayClass(const vocab::Word& word) {
    return {static_cast<std::uint16_t>(word.detail), word.code,
            (word.flags & vocab::wordflag::stopsMapping) == 0};
}

// Any of these makes a style without display a table cell.
constexpr std::array<css::PropertyId, 17> tableCellProperties{
    prop::paddingTop,        prop::paddingLeft,       prop::paddingRight,
    prop::paddingBottom,     prop::verticalAlign,     prop::borderBottomColor,
    prop::borderBottomStyle, prop::borderBottomWidth, prop::borderLeftColor,
    prop::borderLeftStyle,   prop::borderLeftWidth,   prop::borderRightColor,
    prop::borderRightStyle,  prop::borderRightWidth,  prop::borderTopColor,
    prop::borderTopStyle,    prop::borderTopWidth,
};
constexpr css::PropertyMask tableCellMask(tableCellProperties);

DisplayClass classify(const StyleMapping& style) {
    const css::ValueId display = style.keyword(prop::display);
    if (display == 0) {
        // Searched in the set itself, with no observer test in the loop; the observer hears of
        // the property that decides.
        const css::PropertySet& properties = style.properties();
        if (!properties.hasAny(tableCellMask)) {
            return noDisplay;
        }
        const auto given = std::ranges::find_if(
            tableCellProperties, [&](css::PropertyId id) { return properties.has(id); });
        if (given == tableCellProperties.end()) {
            return noDisplay;
        }
        style.has(*given);  // the read that decided, told to the observer
        return tableCellByProperties;
    }
    const vocab::Word* word = css::wordOf<vocab::display>(display);
    return word != nullptr ? displayClass(*word) : noDisplay;
}

void appendDisplayBlock(StyleMapping& style, const DisplayClass& display) {
    std::array<std::byte, extblock::keyword::size> block{};
    const std::size_t size =
        vocab::isTableDisplayCode(display.code) ? extblock::table::size : extblock::keyword::size;
    hostformat::write(block.data(), extblock::extSize, static_cast<std::uint32_t>(size));
    hostformat::write(block.data(), extblock::extId, static_cast<std::uint32_t>(extblock::display));
    hostformat::write(block.data(), extblock::keyword::code, display.code);
    style.appendBytes(block);
}

// The style kind and the display block.
DisplayClass mapDisplay(StyleMapping& style) {
    const MappingStep step(style);
    const DisplayClass display = classify(style);
    if (display.styleKind != record::noKind) {
        style.fixed().set(record::styleKind, display.styleKind);
    }
    if (display.code != 0) {
        appendDisplayBlock(style, display);
    }
    return display;
}

void mapStyle(StyleMapping& style) {
    if (style.properties().empty()) {
        return;
    }
    const DisplayClass display = mapDisplay(style);
    if (!display.mappingContinues) {
        return;
    }
    style.tableLike = vocab::isTableDisplayCode(display.code);
    if (style.tableLike) {
        mapTableCell(style);
    }
    mapParagraph(style);
    if (style.mayGive(prop::listStyleType)) {
        mapList(style);
    }
    mapCharacter(style);
    if (style.mayGive(css::PropertyMask{prop::pageBreakBefore, prop::pageBreakAfter})) {
        mapPageBreaks(style);
    }
    const MappingStep step(style);
    if (style.fixed().get(record::listWord1) == 0) {
        style.fixed().set(record::listWord1, std::int16_t{1});
        style.fixed().set(record::paraMask,
                          style.fixed().get(record::paraMask) | record::parabit::listWord1);
    }
}

// The UTF-16 name with its 0 unit, little-endian; nothing when it cannot be a record's name. A
// name the code page cannot convert becomes the empty name. On a little-endian machine the
// bytes are those of `wide` itself; elsewhere they are put into `bytes`.
std::optional<std::span<const std::byte>> recordName(std::string_view name, std::u16string& wide,
                                                     std::vector<std::byte>& bytes) {
    toWide(name, wide);
    if (wide.empty()) {
        wide.push_back(u'\0');
    }
    const std::size_t size = 2 * wide.size();
    if (size > hostformat::RecordBuffer::maxNameBytes) {
        return std::nullopt;
    }
    if constexpr (std::endian::native == std::endian::little) {
        return std::as_bytes(std::span(wide));
    } else {
        bytes.resize(size);
        for (std::size_t i = 0; i < wide.size(); ++i) {
            hostformat::storeLe(bytes.data() + 2 * i, static_cast<std::uint16_t>(wide[i]));
        }
        return bytes;
    }
}

// One word of the digest of a style's declarations.
constexpr std::uint64_t mix(std::uint64_t digest, std::uint64_t word) {
    constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15;
    digest = (digest ^ word) * multiplier;
    return digest ^ (digest >> 29);
}

// Eight bytes at a time; a text of eight bytes or more ends with its last eight, overlapping
// the word before.
std::uint64_t mixText(std::uint64_t digest, std::string_view text) {
    const char* at = text.data();
    const std::size_t size = text.size();
    if (size >= 8) {
        for (std::size_t left = size; left > 8; at += 8, left -= 8) {
            digest = mix(digest, base::word8At(at));
        }
        return mix(digest, base::word8At(text.data() + size - 8));
    }
    if (size >= 4) {
        return mix(digest, std::uint64_t{base::word4At(at + size - 4)} << 32 | base::word4At(at));
    }
    std::uint64_t word = 0;
    if (size != 0) {
        const auto first = static_cast<unsigned char>(at[0]);
        const auto middle = static_cast<unsigned char>(at[size / 2]);
        const auto last = static_cast<unsigned char>(at[size - 1]);
        word = std::uint64_t{first} | std::uint64_t{middle} << 8 | std::uint64_t{last} << 16;
    }
    return mix(digest, word);
}

// The property ids and value texts of the declarations of the rules, in order; the same
// declarations give the same digest.
std::uint64_t digestOf(css::RuleChain rules) {
    std::uint64_t digest = 0;
    for (const css::Rule* rule : rules) {
        for (const auto& declaration : rule->declarations()) {
            const std::string_view value = declaration->value();
            digest = mixText(mix(digest, std::uint64_t{declaration->propertyId()} << 32 |
                                             static_cast<std::uint32_t>(value.size())),
                             value);
        }
    }
    return digest;
}

// Byte for byte; value texts are short, and words compare them in a few steps where a call of
// the library's comparison would cost more than the comparison.
bool sameText(std::string_view a, std::string_view b) {
    const std::size_t size = a.size();
    if (size != b.size()) {
        return false;
    }
    if (size >= 8) {
        for (std::size_t at = 0; at + 8 < size; at += 8) {
            if (base::word8At(a.data() + at) != base::word8At(b.data() + at)) {
                return false;
            }
        }
        return base::word8At(a.data() + size - 8) == base::word8At(b.data() + size - 8);
    }
    if (size >= 4) {
        return base::word4At(a.data()) == base::word4At(b.data()) &&
               base::word4At(a.data() + size - 4) == base::word4At(b.data() + size - 4);
    }
    // The first, the middle and the last byte are all bytes of up to three.
    return size == 0 || (a[0] == b[0] && a[size / 2] == b[size / 2] && a[size - 1] == b[size - 1]);
}

// The declarations of the chain's rule when it is one rule; null for more. Rules of a repeated
// block share one list, so that the list stands for the declarations a style of one rule gives.
const css::DeclarationList* onlyListOf(css::RuleChain rules) {
    const auto first = rules.begin();
    if (first == rules.end() || std::next(first) != rules.end()) {
        return nullptr;
    }
    return &(*first)->declarations();
}

std::size_t listSlotOf(const css::DeclarationList* list, std::size_t slots) {
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(list));
    return static_cast<std::size_t>((address * 0x9E3779B97F4A7C15) >> 32) % slots;
}

// Whether the two chains give the same declarations in the same order.
bool sameDeclarations(css::RuleChain rules, css::RuleChain others) {
    // Mostly both are one rule each.
    if (std::next(rules.begin()) == rules.end() && std::next(others.begin()) == others.end()) {
        const css::DeclarationList& declarations = (*rules.begin())->declarations();
        const css::DeclarationList& otherDeclarations = (*others.begin())->declarations();
        if (declarations.size() != otherDeclarations.size()) {
            return false;
        }
        for (std::size_t i = 0; i < declarations.size(); ++i) {
            const css::Declaration& declaration = declarations[i];
            const css::Declaration& other = otherDeclarations[i];
            if (declaration.propertyId() != other.propertyId() ||
                !sameText(declaration.value(), other.value())) {
                return false;
            }
        }
        return true;
    }
    css::RuleChain::iterator other = others.begin();
    std::size_t at = 0;
    const auto nextOther = [&]() -> const css::Declaration* {
        while (other != others.end() && at == (*other)->declarations().size()) {
            ++other;
            at = 0;
        }
        return other != others.end() ? &(*other)->declarations()[at++] : nullptr;
    };
    for (const css::Rule* rule : rules) {
        for (const auto& declaration : rule->declarations()) {
            const css::Declaration* const given = nextOther();
            if (given == nullptr || given->propertyId() != declaration->propertyId() ||
                !sameText(given->value(), declaration->value())) {
                return false;
            }
        }
    }
    return nextOther() == nullptr;
}

}  // namespace

void StyleBuilder::build(const css::Selector& selector) {
    const auto skip = [&](SkipReason reason) {
        if (observer_ != nullptr) {
            observer_->styleSkipped(selector, reason);
        }
    };
    if (sheet_.repeatsEarlierName(selector)) {
        skip(SkipReason::repeatedName);
        return;
    }
    const css::RuleChain rules = sheet_.rulesOf(selector);
    // The earlier record whose body this style repeats, if any. Observed, every style is
    // mapped, so that the observer hears all of its reads.
    std::optional<std::size_t> repeated;
    EarlierBody* slot = nullptr;
    const css::DeclarationList* list = nullptr;
    EarlierList* listSlot = nullptr;
    std::uint64_t digest = 0;
    if (observer_ == nullptr) {
        if (!previousRules_.empty() && rules == previousRules_) {
            repeated = previousRecord_;
        } else {
            list = onlyListOf(rules);
            if (list != nullptr) {
                listSlot = &earlierLists_[listSlotOf(list, earlierListSlots)];
                if (listSlot->list == list) {
                    repeated = listSlot->record;
                }
            }
            if (!repeated) {
                digest = digestOf(rules);
                slot = &earlierBodies_[digest % earlierBodySlots];
                if (!slot->rules.empty() && slot->digest == digest &&
                    sameDeclarations(rules, slot->rules)) {
                    repeated = slot->record;
                }
            }
        }
    }
    const std::string_view name = selector.name();
    bool started = false;
    // The sheet's names of earlier records differ from this one, so an ASCII name can repeat
    // only a name that came another way, which the record buffer looks for.
    if (isAscii(name)) {
        // Compared as a count of units: twice the length would wrap around a 32-bit size_t.
        if (name.size() + 1 > hostformat::RecordBuffer::maxNameBytes / 2) {
            skip(SkipReason::nameTooLong);
            return;
        }
        started = repeated ? records_.repeatAsciiRecordIfNew(name, *repeated)
                           : records_.startAsciiRecordIfNew(name);
    } else {
        const std::optional<std::span<const std::byte>> bytes = recordName(name, wide_, nameBytes_);
        if (!bytes) {
            skip(SkipReason::nameTooLong);
            return;
        }
        started = records_.startRecordIfNew(*bytes);
        if (started && repeated) {
            records_.repeatBody(*repeated);
        }
    }
    if (!started) {
        skip(SkipReason::earlierRecord);
        return;
    }
    if (observer_ == nullptr) {
        previousRules_ = rules;
        previousRecord_ = records_.currentRecord();
        if (listSlot != nullptr) {
            *listSlot = {list, previousRecord_};
        }
        if (repeated) {
            return;
        }
        *slot = {digest, previousRecord_, rules};
    }
    css::Stylesheet::mergeStyle(rules, properties_);
    if (observer_ != nullptr) {
        observer_->styleStarted(selector);
    }
    StyleMapping style(rules, properties_, values_, records_, observer_);
    mapStyle(style);
    records_.finishRecord();
    if (observer_ != nullptr) {
        observer_->styleFinished();
    }
}

}  // namespace telvo::import
