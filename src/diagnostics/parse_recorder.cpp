/*
 * Listens to the parse and keeps, by offset in the text, where selectors and declarations came
 * from, what the rules say as written, and what was dropped or altered. The text arrives in
 * pieces, each with a table that leads from a piece character to its offset; the ranges of later
 * calls index the current piece. declaration() leaves name, value, property id and value offsets
 * in members, and the calls on its outcome, from unknownProperty to familiesDropped, report
 * against them, so it must come first. Selectors are matched with the block after them by piece
 * number.
 */
#include "diagnostics/parse_recorder.h"

#include <algorithm>
#include <vector>

#include "css/char_class.h"
#include "diagnostics/detail_text.h"
#include "diagnostics/support_row.h"
#include "values/ascii.h"

namespace telvo::diagnostics {
namespace {

// Characters that make a word with their neighbours when what stood between them is dropped.
bool isWordCharacter(char c) noexcept {
    // Bytes from 0x80 up count as parts of words, so two words that meet at an accented letter of
    // 8-bit text are noticed as well.
    return css::isAlnum(c) || static_cast<unsigned char>(c) >= 0x80 ||
           std::string_view("-_#.%!*@\"'").find(c) != std::string_view::npos;
}

bool isNameCharacter(char c) noexcept {
    return css::hasClass(c, css::charClass::nameChar);
}

bool isValueCharacter(char c) noexcept {
    return css::hasClass(c, css::charClass::valueChar);
}

std::string_view trimmed(std::string_view text) noexcept {
    while (!text.empty() && css::isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && css::isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view whatWasDropped(std::string_view removed) noexcept {
    // The line break is looked for first, so a dropped line end followed by an indenting tab is
    // told as a line break.
    if (removed.find_first_of("\r\n") != std::string_view::npos) {
        return "a line break";
    }
    if (removed.find('\t') != std::string_view::npos) {
        return "a tab";
    }
    return "a control character";
}

// Whether "important" follows `at` in `text`, after spaces, in any case.
bool importantFollows(std::string_view text, std::size_t at) noexcept {
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    constexpr std::string_view word = "important";
    // The caller passes at most the text's size as `at`, and the loop above stops there, so the
    // subtraction cannot wrap.
    if (text.size() - at < word.size()) {
        return false;
    }
    return std::ranges::equal(text.substr(at, word.size()), word, {}, values::toAsciiLower);
}

// Lowers byte for byte and keeps the length, so a position found in the result also holds in the
// text it was made from; valueOffset and stored rely on that.
std::string lowered(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), values::toAsciiLower);
    return out;
}

}  // namespace

// Looked up by address: a copy of a stored declaration has no origin here, and the result is then
// null.
const DeclarationOrigin* ParseRecorder::origin(const css::Declaration& declaration) const {
    const auto found = origins_.find(&declaration);
    return found != origins_.end() ? &found->second : nullptr;
}

const std::size_t* ParseRecorder::offset(const css::Selector& selector) const {
    const auto found = selectors_.find(&selector);
    return found != selectors_.end() ? &found->second : nullptr;
}

void ParseRecorder::add(Reason reason, std::size_t offset, std::string detail,
                        css::PropertyId property) {
    findings_.add(reason, offset, positions_.at(offset), std::move(detail), supportRowOf(property));
}

std::string_view ParseRecorder::raw(css::PieceRange range) const {
    return piece_.substr(range.begin, range.end - range.begin);
}

// Quotes the range as the user wrote it, including what the parse dropped between its characters:
// the first and last characters that are no spaces are led back to their offsets, and the stretch
// of text between them is taken whole.
std::string ParseRecorder::quotedWritten(css::PieceRange range) const {
    std::size_t begin = range.begin;
    std::size_t end = range.end;
    while (begin < end && css::isSpace(piece_[begin])) {
        ++begin;
    }
    while (end > begin && css::isSpace(piece_[end - 1])) {
        --end;
    }
    if (begin == end) {
        return quoted(std::string_view());
    }
    const std::size_t first = offsets_[begin];
    // One past the last character, and not the offset of the next one, so that text dropped after
    // the range stays out. Characters at 5, 6 and 9 give the stretch [5, 10).
    const std::size_t last = offsets_[end - 1] + 1;
    if (wide_.empty()) {
        return quoted(text_.substr(first, last - first));
    }
    // The same offsets index the 8-bit text and the UTF-16 text, so the two must correspond unit
    // for unit. Clipping both ends turns an offset beyond the UTF-16 text into an empty quote.
    const std::size_t stop = std::min(last, wide_.size());
    return quoted(
        std::u16string_view(wide_.data() + std::min(first, stop), stop - std::min(first, stop)));
}

// Finds the UTF-16 units behind a name: the piece is searched for each character of the name in
// turn, passing over those the name has lost, and the unit at the offset found is taken. The
// result is empty for 8-bit text, or when a character is not found or lies outside the text;
// findChangedName then reports nothing.
std::u16string ParseRecorder::writtenName(std::string_view name, css::PieceRange range) const {
    std::u16string units;
    if (wide_.empty()) {
        return units;
    }
    std::size_t i = range.begin;
    for (const char c : name) {
        while (i < range.end && piece_[i] != c) {
            ++i;
        }
        if (i == range.end || offsets_[i] >= wide_.size()) {
            return {};
        }
        units.push_back(wide_[offsets_[i]]);
        ++i;
    }
    return units;
}

// A character of UTF-16 text that the ANSI code page lacks becomes its best fit or "?" in the
// text the parse reads: the host receives the name so changed.
void ParseRecorder::findChangedName(const css::Selector& selector, css::PieceRange range,
                                    std::size_t at) {
    const std::u16string written = writtenName(selector.name(), range);
    const std::u16string received = unitsOf(selector.name());
    if (written.empty() || written == received) {
        return;
    }
    std::vector<std::u16string_view> lacking;
    const std::u16string_view units(written);
    for (std::size_t i = 0; i < units.size();) {
        // A surrogate pair is handled as one character, so that it is compared and quoted whole
        // and not as two halves.
        const bool pair = i + 1 < units.size() && units[i] >= 0xD800 && units[i] <= 0xDBFF &&
                          units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
        const std::u16string_view character = units.substr(i, pair ? 2 : 1);
        // The start is clipped because substr throws when it lies past the end, which happens when
        // the received name is shorter than the written one.
        const std::u16string_view got =
            std::u16string_view(received).substr(std::min(i, received.size()), character.size());
        // Each lacking character is listed once, however often the name holds it.
        if (character != got && std::ranges::find(lacking, character) == lacking.end()) {
            lacking.push_back(character);
        }
        i += character.size();
    }
    std::string characters;
    for (const std::u16string_view character : lacking) {
        characters += (characters.empty() ? "" : ", ") + quoted(character);
    }
    std::string detail = "the name " + quoted(std::u16string_view(written)) +
                         " reaches the host as " + quoted(selector.name()) +
                         ": the ANSI code page has no " + characters;
    if (selector.name().find('?') != std::string::npos) {
        detail += ", and export writes \"?\", which no selector holds";
    }
    add(Reason::nameChanged, at, std::move(detail));
}

// Makes this piece the one that later ranges refer to; offsets must not be empty, as its last
// entry is taken as the piece's end. The new count also makes the selector and rule state of
// earlier pieces out of date without clearing it.
void ParseRecorder::piece(std::string_view text, std::span<const std::size_t> offsets) {
    piece_ = text;
    offsets_ = offsets;
    ++pieceCount_;
    pieceEnd_ = offsets.back();
    findJoinedWords();
}

void ParseRecorder::findJoinedWords() {
    // Neighbours in the piece whose offsets do not follow each other had something dropped between
    // them; only a gap with a control character is reported. For "bold", a line feed at offset 4
    // and "italic", the offsets jump from 3 to 5, and the finding at 4 says that "bolditalic" is
    // read as one word.
    for (std::size_t i = 1; i < piece_.size(); ++i) {
        const std::size_t before = offsets_[i - 1];
        const std::size_t after = offsets_[i];
        if (after == before + 1 || !isWordCharacter(piece_[i - 1]) || !isWordCharacter(piece_[i])) {
            continue;
        }
        const std::string_view removed = text_.substr(before + 1, after - before - 1);
        const auto control =
            std::ranges::find_if(removed, [](char c) { return css::isControl(c); });
        if (control == removed.end()) {
            continue;
        }
        // Widens from the gap to the ends of the joined word. A word with two such gaps gives two
        // findings, which quote the same whole but divide it at different places.
        std::size_t start = i - 1;
        while (start > 0 && isWordCharacter(piece_[start - 1])) {
            --start;
        }
        std::size_t end = i;
        while (end < piece_.size() && isWordCharacter(piece_[end])) {
            ++end;
        }
        const std::string_view left = piece_.substr(start, i - start);
        const std::string_view right = piece_.substr(i, end - i);
        add(Reason::wordsJoined, before + 1 + static_cast<std::size_t>(control - removed.begin()),
            quoted(left) + " and " + quoted(right) + " are read as one word, " +
                quoted(piece_.substr(start, end - start)) + ": " +
                std::string(whatWasDropped(removed)) + " between them is dropped");
    }
}

void ParseRecorder::atRule(std::size_t at, std::size_t end, bool block) {
    std::string_view head = text_.substr(at, end - at);
    // The head ends before the first "{" or ";", so the finding quotes the at-rule without its
    // block.
    head = trimmed(head.substr(0, head.find_first_of("{;")));
    if (!block) {
        add(Reason::atRuleSkipped, at, quoted(head) + " is skipped");
        return;
    }
    // For an at-rule with a block, end is taken as the place of the closing "}" itself.
    const Position close = positions_.at(end);
    std::string detail = quoted(head) + " is skipped; its block ends at the first \"}\", at " +
                         std::to_string(close.line) + ":" + std::to_string(close.column);
    const std::string_view inside = text_.substr(at, end - at);
    // A second "{" before that "}" shows nested rules. In "@media print { a { color: red } b {
    // color: blue } }" the skipping ends after the block of a, and b is read as an ordinary rule.
    if (const std::size_t open = inside.find('{');
        open != std::string_view::npos && inside.find('{', open + 1) != std::string_view::npos) {
        detail += ", so what follows it is read as rules outside the at-rule";
    }
    add(Reason::atRuleSkipped, at, std::move(detail));
}

void ParseRecorder::selectorTextDropped(std::size_t begin, std::size_t end, bool atEndOfText) {
    const std::string_view text = trimmed(text_.substr(begin, end - begin));
    add(Reason::selectorWithoutBlock, begin,
        quoted(text) + (atEndOfText ? " has no block and is dropped"
                                    : " ends at \";\" without a block and is dropped"));
}

void ParseRecorder::blockWithoutSelector(std::size_t open) {
    add(Reason::blockWithoutSelector, open, "a block without selector text is skipped");
}

void ParseRecorder::emptyBlock(std::size_t open) {
    add(Reason::emptyBlock, open, "an empty block forms no rule: its selectors make no record");
}

void ParseRecorder::selector(const css::Selector& selector, css::PieceRange range) {
    // The clamp keeps a range that begins past the last entry of the table from reading outside
    // it.
    const std::size_t at = offsets_[std::min(range.begin, offsets_.size() - 1)];
    selectors_[&selector] = at;
    // The first selector of a piece discards the names of the piece before and gives the rule its
    // beginning; further selectors of the same piece only add their names.
    if (selectorsPiece_ != pieceCount_) {
        selectorsPiece_ = pieceCount_;
        pieceSelectors_.clear();
        selectorAt_ = at;
    }
    pieceSelectors_.emplace_back(selector.name());
    findChangedName(selector, range, at);
}

// Called for each declaration, but makes a rule only at the first one of a piece, so the
// declarations of one block gather in one rule.
void ParseRecorder::openRule() {
    if (declarationsPiece_ == pieceCount_) {
        return;
    }
    declarationsPiece_ = pieceCount_;
    WrittenRule rule;
    // The selectors belong to this block only if they came in the piece directly before it: those
    // of piece 4 go with declarations of piece 5, not of piece 6. Without them the rule has no
    // names and begins at the first offset of its own piece.
    if (selectorsPiece_ + 1 == pieceCount_) {
        rule.selectors = pieceSelectors_;
        rule.begin = positions_.at(selectorAt_);
    } else {
        rule.begin = positions_.at(offsets_.front());
    }
    rule.end = positions_.at(pieceEnd_);
    rules_.push_back(std::move(rule));
}

void ParseRecorder::declaration(css::PieceRange name, css::PieceRange value,
                                std::string_view nameText, std::string_view valueText, bool colon) {
    // Has to run before the returns below: a block whose declarations are all dropped still gets
    // its rule, and rules_.back() further down needs one to exist.
    openRule();
    const std::string_view rawName = raw(name);
    // Only spaces and no colon, as after the last ";" of a block, is no declaration: nothing is
    // reported, and the members still describe the previous one.
    if (!colon && trimmed(rawName).empty()) {
        return;
    }
    const auto firstOf = [&](css::PieceRange range, auto&& wanted) {
        for (std::size_t i = range.begin; i < range.end; ++i) {
            if (wanted(piece_[i])) {
                return i;
            }
        }
        return range.end;
    };
    // The declaration is placed at its first name character, or else at the first character that
    // is no space, or at the end of the name range when that holds nothing else.
    std::size_t nameStart = firstOf(name, isNameCharacter);
    if (nameStart == name.end) {
        nameStart = firstOf(name, [](char c) { return !css::isSpace(c); });
    }
    nameOffset_ = offsets_[nameStart];
    name_ = nameText;
    // Trailing spaces go before validation; the positions of the rest stay.
    value_ = valueText.substr(0, valueText.find_last_not_of(' ') + 1);
    id_ = css::propertyIdOf(name_);

    // Entry i is the offset of character i of value_, so the tests here must keep the same
    // characters as the parse does. For " a!b" at offsets 10 to 13 the entries are 11 and 13, as
    // the leading space and the "!" are not part of the value. Trailing spaces leave surplus
    // entries at the end, which no position in value_ reaches.
    valueOffsets_.clear();
    for (std::size_t i = firstOf(value, isValueCharacter); i < value.end; ++i) {
        if (isValueCharacter(piece_[i]) || css::isSpace(piece_[i])) {
            valueOffsets_.push_back(offsets_[i]);
        }
    }

    // Listed as not stored at first; stored() sets the flag on the last entry if the intake keeps
    // anything of it.
    if (!name_.empty() && !value_.empty()) {
        rules_.back().declarations.push_back({positions_.at(nameOffset_), name_, value_, false});
    }
    if (!colon) {
        add(Reason::declarationIncomplete, nameOffset_,
            quoted(trimmed(rawName)) + " has no \":\" and is dropped");
        return;
    }
    if (name_.empty()) {
        add(Reason::declarationIncomplete, nameOffset_,
            quoted(trimmed(piece_.substr(name.begin, value.end - name.begin))) +
                " has no property name and is dropped");
    } else if (value_.empty()) {
        add(Reason::declarationIncomplete, nameOffset_,
            quoted(name_ + ":") + " has no value and is dropped");
    }
    findDroppedCharacters(name, value);
}

void ParseRecorder::findDroppedCharacters(css::PieceRange name, css::PieceRange value) {
    // The two bounds start crossed over, so a name range without any name character makes the loop
    // below run zero times. Characters outside the first and last name character are not reported.
    std::size_t first = name.end;
    std::size_t last = name.begin;
    for (std::size_t i = name.begin; i < name.end; ++i) {
        if (isNameCharacter(piece_[i])) {
            first = std::min(first, i);
            last = i;
        }
    }
    for (std::size_t i = first; i < last; ++i) {
        if (!isNameCharacter(piece_[i])) {
            add(Reason::charactersDropped, offsets_[i],
                quotedWritten(name) + " is read as the name " + quoted(name_));
            // One finding is enough, since it quotes the whole name as written and as read.
            break;
        }
    }

    // Each of the three keeps the first place of its kind, with value.end for none, so a value
    // gets at most one finding of each kind however many characters it loses.
    std::size_t important = value.end;
    std::size_t high = value.end;
    std::size_t other = value.end;
    for (std::size_t i = value.begin; i < value.end; ++i) {
        const char c = piece_[i];
        if (isValueCharacter(c) || css::isSpace(c)) {
            continue;
        }
        // The text is cut at the value's end, so that a word in the next declaration cannot match,
        // but not at its beginning, so that i stays a valid position in it.
        if (c == '!' && importantFollows(piece_.substr(0, value.end), i + 1)) {
            important = std::min(important, i);
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            high = std::min(high, i);
        } else {
            other = std::min(other, i);
        }
    }
    const std::string reading = quotedWritten(value) + " is read as " + quoted(trimmed(value_));
    if (important != value.end) {
        add(Reason::importantLeft, offsets_[important],
            "\"!important\" loses its \"!\" and the word stays in the value: " + reading);
    }
    if (high != value.end) {
        add(Reason::highBytesDropped, offsets_[high],
            "bytes 0x80-0xFF are dropped from values: " + reading);
    }
    if (other != value.end) {
        add(Reason::charactersDropped, offsets_[other], reading);
    }
}

// Turns a position in value_ into an offset in the text. An empty value falls back to the name,
// and a position past the end to the last character.
std::size_t ParseRecorder::valueOffset(std::size_t at) const {
    if (valueOffsets_.empty()) {
        return nameOffset_;
    }
    return valueOffsets_[std::min(at, valueOffsets_.size() - 1)];
}

// Looks for the part as it stands and then without regard to case, since what is reported may have
// been lowered on the way. A part that is not found, such as one the intake made up itself, is
// placed at the start of the value.
std::size_t ParseRecorder::valueOffset(std::string_view part) const {
    part = trimmed(part);
    std::size_t at = value_.find(part);
    if (at == std::string::npos) {
        at = lowered(value_).find(lowered(part));
    }
    return valueOffset(at == std::string::npos ? 0 : at);
}

void ParseRecorder::unknownProperty(std::string_view name) {
    // Two dashes alone do not count as a custom property and get the finding for an unknown one.
    if (name.size() > 2 && name.starts_with("--")) {
        add(Reason::customProperty, nameOffset_,
            quoted(name) +
                " is a custom property, which the host does not keep; the "
                "declaration is dropped");
        return;
    }
    add(Reason::unknownProperty, nameOffset_,
        quoted(name) + " is not a property the host knows; the declaration is dropped");
}

// The id tells how the value came about: the same as id_ means the property as written, another
// one means a longhand the intake made from it.
void ParseRecorder::valueRejected(css::PropertyId id, std::string_view value) {
    const std::string stored = std::string(propertyName(id)) + ": " + std::string(value);
    if (id == id_ && id >= css::firstShorthand) {
        add(Reason::valueRejected, nameOffset_,
            quoted(name_) + " is a shorthand the host does not take; nothing is stored");
        return;
    }
    // Lengths need a unit, 0 included.
    const std::string_view hint =
        isBareNumber(value) ? " (a number without unit is no length)" : "";
    if (id == id_) {
        add(Reason::valueRejected, valueOffset(std::size_t{0}),
            quoted(stored) + ": the value is not one the property takes" + std::string(hint), id);
        return;
    }
    // Quotes both the longhand and what it was made from: if "margin: 5" is taken apart and
    // margin-top refuses the 5, the user sees "margin-top: 5" and also the declaration that stands
    // in the sheet.
    add(Reason::valueRejected, valueOffset(value),
        quoted(stored) + ", made from " + quoted(name_ + ": " + value_) +
            ": the value is not one the property takes" + std::string(hint),
        id);
}

// Can run several times for one written declaration, once for each longhand stored; these then
// share the same offset and written text and differ only in their key.
void ParseRecorder::stored(const css::Declaration& declaration) {
    if (!rules_.empty() && !rules_.back().declarations.empty()) {
        rules_.back().declarations.back().stored = true;
    }
    // A stored property other than the written one is taken as the product of a shorthand.
    origins_[&declaration] = {nameOffset_, name_ + ": " + value_, declaration.propertyId() != id_};
    // A browser substitutes var(); the filter keeps the reference as text.
    const std::string stored = lowered(declaration.value());
    // The search runs on the lowered copy, so "VAR(" is found too, and the position is then used
    // on the value as stored.
    if (const std::size_t at = stored.find("var("); at != std::string::npos) {
        add(Reason::varStored, valueOffset(declaration.value().substr(at)),
            quoted(std::string(propertyName(declaration.propertyId())) + ": " +
                   std::string(declaration.value())) +
                " is stored as written: the host receives the text of the var() reference, "
                "not the custom property's value",
            declaration.propertyId());
    }
}

// Here `at` is a position in value_, not in the sheet; valueOffset leads it back. The wording
// follows id_, the property as written, and the last branch serves the shorthands without a text
// of their own.
void ParseRecorder::termUnused(std::string_view term, std::size_t at) {
    std::string detail = quoted(term);
    if (id_ == css::prop::textDecoration) {
        detail += " is not a decoration the host knows (underline, line-through, none)";
    } else if (id_ == css::prop::background) {
        detail += " is skipped: background keeps only its first colour";
    } else if (id_ == css::prop::font) {
        detail += " is no style, variant, weight or size of font, and its family is taken";
    } else {
        detail += " fits none of the longhands of " + name_;
    }
    add(Reason::termUnused, valueOffset(at), std::move(detail), id_);
}

void ParseRecorder::tooManyTerms(std::size_t count) {
    add(Reason::tooManyTerms, valueOffset(std::size_t{0}),
        quoted(name_ + ": " + value_) + " gives " + std::to_string(count) +
            " terms for four sides; nothing of them is stored");
}

void ParseRecorder::familiesDropped(std::string_view rest) {
    const std::size_t start = rest.find_first_not_of(" ,");
    // With nothing but spaces and commas, start is npos; the clamp makes that an empty text
    // instead of letting substr throw. From ", Arial, serif" the finding quotes "Arial, serif".
    const std::string_view families = trimmed(rest.substr(std::min(start, rest.size())));
    add(Reason::familiesDropped, valueOffset(families),
        "only the first family is kept: " + quoted(families) + " is dropped",
        css::prop::fontFamily);
}

}  // namespace telvo::diagnostics
