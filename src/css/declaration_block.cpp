#include "css/declaration_block.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "css/char_class.h"
#include "css/model_factory.h"
#include "css/parse_observer.h"
#include "css/properties.h"
#include "css/property_lookup.h"
#include "css/sixteen_bytes.h"

namespace telvo::css {

namespace {

constexpr bool endsName(char c) noexcept {
    return c == ':' || c == ';';
}

// The characters at which a gap before or after a name ends: a name character, ":" or ";".
constexpr auto endsNameGap = [] {
    std::array<bool, 256> table{};
    for (std::size_t c = 0; c < table.size(); ++c) {
        const char given = static_cast<char>(c);
        table[c] = endsName(given) || hasClass(given, charClass::nameChar);
    }
    return table;
}();

constexpr bool isValueKept(char c) noexcept {
    return hasClass(c, charClass::valueKept);
}

constexpr bool isAsciiLetter(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::size_t skipNameGap(const char* text, std::size_t at, std::size_t size) noexcept {
    while (at < size && !endsNameGap[static_cast<unsigned char>(text[at])]) {
        ++at;
    }
    return at;
}

// The name that starts after the gap at `at`; `at` is left on the ":" or ";" after it, or at the
// end. Name characters after a gap inside the name join it in `buffer`, and the rest of the text
// up to the ":" or ";" is dropped. Inline, for the loops of both callers' instantiations.
inline std::string_view readName(const char* text, std::size_t& at, std::size_t size,
                                 char* buffer) noexcept {
    std::size_t i = skipNameGap(text, at, size);
    const char* name = text + i;
    while (i < size && hasClass(text[i], charClass::nameChar)) {
        ++i;
    }
    std::size_t nameLength = static_cast<std::size_t>(text + i - name);
    i = skipNameGap(text, i, size);
    if (i < size && !endsName(text[i])) {
        std::memcpy(buffer, name, nameLength);
        name = buffer;
        for (; i < size && !endsName(text[i]); ++i) {
            buffer[nameLength] = text[i];
            nameLength += static_cast<std::size_t>(hasClass(text[i], charClass::nameChar));
        }
    }
    at = i;
    return {name, nameLength};
}

// The rest of a value from `at`, the first character its run does not keep, to `end`: the
// characters of the run, `length` of them at `value`, and then every space as SP and every
// other character a value keeps, in `buffer`, behind `name` if that was put together there.
// Out of line: inlined, it keeps readValue, which every value goes through, out of the loops.
template <bool controlsLeftIn>
[[gnu::noinline]] std::string_view gatherValue(const char* text, std::size_t at, std::size_t end,
                                               char* buffer, std::string_view name,
                                               const char* value, std::size_t length) noexcept {
    char* const out = name.data() == buffer ? buffer + name.size() : buffer;
    std::memcpy(out, value, length);
    // The run ends at the "!" of "!important" in most values put together: the "!" goes and the
    // word, all kept characters, is copied whole.
    constexpr std::string_view important = "important";
    if (text[at] == '!' && end - at > important.size() &&
        std::memcmp(text + at + 1, important.data(), important.size()) == 0) {
        std::memcpy(out + length, important.data(), important.size());
        length += important.size();
        at += 1 + important.size();
    }
    for (; at < end; ++at) {
        const char c = text[at];
        const bool space = controlsLeftIn ? c == ' ' : isSpace(c);
        out[length] = space ? ' ' : c;
        length += static_cast<std::size_t>(hasClass(c, charClass::valueChar) || space);
    }
    return {out, length};
}

// The value from `at` to `end`, the ";" that ends the declaration or the end of the block text:
// without the spaces before it, and with any other character a value does not keep left out and
// every space kept as SP. A value that is one run of kept characters is a view of the text; any
// other is put together in `buffer`. Control characters belong to no class that a value keeps;
// only the spaces of a value need telling apart. Inline, for the loops of both callers.
template <bool controlsLeftIn>
inline std::string_view readValue(const char* text, std::size_t at, std::size_t end,
                                  std::size_t size, char* buffer, std::string_view name) noexcept {
    // No space is kept before the first kept character.
    while (at < end && !hasClass(text[at], charClass::valueChar)) {
        ++at;
    }
    const char* const value = text + at;
    if (end < size) {
        // The ";" at `end` is not kept and stops the run.
        while (isValueKept(text[at])) {
            ++at;
        }
    } else {
        while (at < end && isValueKept(text[at])) {
            ++at;
        }
    }
    const auto length = static_cast<std::size_t>(text + at - value);
    if (at < end) {
        return gatherValue<controlsLeftIn>(text, at, end, buffer, name, value, length);
    }
    return {value, length};
}

// The buffer for the names and values of `blockText` that are put together, in `scratch`. Name
// and value together hold at most one character per character of the block: a name put
// together goes to the front of the buffer, a value right behind it.
char* bufferFor(std::string_view blockText, std::string& scratch) {
    if (scratch.size() < blockText.size()) {
        scratch.resize(blockText.size());
    }
    return scratch.data();
}

// The ";" that ends the declaration whose value starts at `at`, or the end of the block text.
std::size_t declarationEnd(const char* text, std::size_t at, std::size_t size) noexcept {
    const void* semicolon = std::memchr(text + at, ';', size - at);
    return semicolon == nullptr
               ? size
               : static_cast<std::size_t>(static_cast<const char*>(semicolon) - text);
}

#if defined(__SSE2__)
inline constexpr std::size_t noColon = static_cast<std::size_t>(-1);

// The offset of the first ":" among the `room` bytes at `at`, `room` at least 16, looked for in
// the first 16 and, with room for them, the next 16, which cover the longest property name; or
// noColon.
inline std::size_t firstColon(const char* at, std::size_t room) noexcept {
    unsigned mask = sixteen::maskOf(sixteen::equal(sixteen::load(at), ':'));
    if (mask == 0 && room >= 32) {
        mask = sixteen::maskOf(sixteen::equal(sixteen::load(at + 16), ':')) << 16;
    }
    return mask == 0 ? noColon : static_cast<std::size_t>(std::countr_zero(mask));
}
#endif

// The unobserved intake by id, the parse of every sheet: each declaration's gap is skipped
// once, a name that starts with anything but a letter (custom properties, vendor prefixes) or
// that the table lacks sends the declaration to its ";" unread, and a name that ends right at
// its ":", nearly every one, is taken as it stands. The rest is read as by the loop below.
template <bool controlsLeftIn>
void appendKnownDeclarations(std::string_view blockText, PropertyIntake intake,
                             std::string& scratch, DeclarationList& into) {
    char* const buffer = bufferFor(blockText, scratch);
    const char* const text = blockText.data();
    const std::size_t size = blockText.size();
    std::size_t i = 0;
    while (true) {
        i = skipNameGap(text, i, size);
        if (i == size) {
            return;
        }
        // A name that starts with no letter, and one that is not ended by a ":", come to no
        // declaration; their ";" ends them.
        const std::size_t end = declarationEnd(text, i, size);
        std::string_view name;
        // The text up to the first ":" of a declaration, when the table has it as a name, is
        // the name the run of name characters gives: the table's names hold nothing else, and
        // no ";". One it lacks is read the general way and not looked up again.
        std::size_t absent = 0;
        if (isAsciiLetter(text[i])) {
#if defined(__SSE2__)
            if (size - i >= 16) {
                const std::size_t colon = firstColon(text + i, size - i);
                if (colon != noColon) {
                    if (const PropertyId id = detail::propertyIdOfLetterName({text + i, colon});
                        id != 0) {
                        const std::string_view value =
                            readValue<controlsLeftIn>(text, i + colon + 1, end, size, buffer, {});
                        if (!value.empty()) {
                            intake(into, id, value, nullptr);
                        }
                        if (end == size) {
                            return;
                        }
                        i = end + 1;
                        continue;
                    }
                    absent = colon;
                }
            }
#endif
            std::size_t nameEnd = i + 1;
            if (end < size) {
                // The ";" at `end` is no name character and stops the run.
                while (hasClass(text[nameEnd], charClass::nameChar)) {
                    ++nameEnd;
                }
            } else {
                while (nameEnd < size && hasClass(text[nameEnd], charClass::nameChar)) {
                    ++nameEnd;
                }
            }
            if (nameEnd < size && text[nameEnd] == ':') {
                name = {text + i, nameEnd - i};
                absent = nameEnd - i == absent ? absent : 0;
                i = nameEnd;
            } else {
                name = readName(text, i, size, buffer);
                absent = 0;
            }
        }
        if (i < size && text[i] == ':' && !name.empty() && absent == 0) {
            if (const PropertyId id = detail::propertyIdOfLetterName(name); id != 0) {
                const std::string_view value =
                    readValue<controlsLeftIn>(text, i + 1, end, size, buffer, name);
                if (!value.empty()) {
                    intake(into, id, value, nullptr);
                }
            }
        }
        if (end == size) {
            return;
        }
        i = end + 1;
    }
}

// Control characters belong to no class that a name keeps, and the gaps before a name and a
// value skip them. By id, the loop serves observed parses only.
template <bool controlsLeftIn, class Intake>
void appendDeclarationsOf(std::string_view blockText, Intake intake, std::string& scratch,
                          DeclarationList& into, ParseObserver* observer) {
    constexpr bool byId = std::is_same_v<Intake, PropertyIntake>;
    char* const buffer = bufferFor(blockText, scratch);
    const char* const text = blockText.data();
    const std::size_t size = blockText.size();
    std::size_t i = 0;
    while (i < size) {
        const std::size_t declarationStart = i;
        const std::string_view name = readName(text, i, size, buffer);
        if (i == size || text[i] != ':') {
            if (observer != nullptr) {
                observer->declaration({declarationStart, i}, {i, i}, name, {}, false);
            }
            if (i++ == size) {
                break;
            }
            continue;
        }
        const PieceRange nameRange{declarationStart, i++};
        const std::size_t end = declarationEnd(text, i, size);
        [[maybe_unused]] PropertyId id = 0;
        if constexpr (byId) {
            id = propertyIdOf(name);
        }
        const std::string_view value = readValue<controlsLeftIn>(text, i, end, size, buffer, name);
        if (observer != nullptr) {
            observer->declaration(nameRange, {nameRange.end + 1, end}, name, value, true);
        }
        i = end == size ? size : end + 1;
        if (!name.empty() && !value.empty()) {
            if constexpr (!byId) {
                intake(into, name, value, observer);
            } else if (id != 0) {
                intake(into, id, value, observer);
            } else if (observer != nullptr) {
                observer->unknownProperty(name);
            }
        }
    }
}

}  // namespace

// A name or value that is one unbroken run of the block is handed on as a view of it; only one
// with characters removed from inside, or spaces other than SP, is put together in `scratch`.
std::unique_ptr<DeclarationList> parseDeclarationBlock(std::string_view blockText,
                                                       DeclarationIntake intake,
                                                       std::string& scratch,
                                                       const ModelFactory& factory) {
    if (blockText.empty()) {
        return nullptr;
    }
    auto list = factory.newList<Declaration>();
    appendDeclarations(blockText, intake, scratch, *list);
    return list;
}

void appendDeclarations(std::string_view blockText, DeclarationIntake intake, std::string& scratch,
                        DeclarationList& into, ParseObserver* observer, BlockControls controls) {
    if (controls == BlockControls::leftIn) {
        appendDeclarationsOf<true>(blockText, intake, scratch, into, observer);
    } else {
        appendDeclarationsOf<false>(blockText, intake, scratch, into, observer);
    }
}

void appendDeclarations(std::string_view blockText, PropertyIntake intake, std::string& scratch,
                        DeclarationList& into, ParseObserver* observer, BlockControls controls) {
    if (observer == nullptr) {
        if (controls == BlockControls::leftIn) {
            appendKnownDeclarations<true>(blockText, intake, scratch, into);
        } else {
            appendKnownDeclarations<false>(blockText, intake, scratch, into);
        }
    } else if (controls == BlockControls::leftIn) {
        appendDeclarationsOf<true>(blockText, intake, scratch, into, observer);
    } else {
        appendDeclarationsOf<false>(blockText, intake, scratch, into, observer);
    }
}

}  // namespace telvo::css
