#include "css/declaration_block.h"

#include <array>
#include <cstddef>
#include <cstring>

#include "css/char_class.h"
#include "css/model_factory.h"
#include "css/parse_observer.h"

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

// Control characters belong to no class that a name or a value keeps, and the gaps before a
// name and a value skip them; only the spaces of a value need telling apart.
template <bool controlsLeftIn>
void appendDeclarationsOf(std::string_view blockText, DeclarationIntake intake,
                          std::string& scratch, DeclarationList& into, ParseObserver* observer) {
    // Name and value together hold at most one character per character of the block: a name
    // put together goes to the front of the buffer, a value right behind it.
    if (scratch.size() < blockText.size()) {
        scratch.resize(blockText.size());
    }
    char* const buffer = scratch.data();
    const char* const text = blockText.data();
    const std::size_t size = blockText.size();
    const auto skipNameGap = [&](std::size_t at) {
        while (at < size && !endsNameGap[static_cast<unsigned char>(text[at])]) {
            ++at;
        }
        return at;
    };
    std::size_t i = 0;
    while (i < size) {
        const std::size_t declarationStart = i;
        i = skipNameGap(i);
        const char* name = text + i;
        while (i < size && hasClass(text[i], charClass::nameChar)) {
            ++i;
        }
        std::size_t nameLength = static_cast<std::size_t>(text + i - name);
        i = skipNameGap(i);
        if (i < size && !endsName(text[i])) {
            std::memcpy(buffer, name, nameLength);
            name = buffer;
            for (; i < size && !endsName(text[i]); ++i) {
                buffer[nameLength] = text[i];
                nameLength += static_cast<std::size_t>(hasClass(text[i], charClass::nameChar));
            }
        }
        if (i == size || text[i] != ':') {
            if (observer != nullptr) {
                observer->declaration({declarationStart, i}, {i, i},
                                      std::string_view(name, nameLength), {}, false);
            }
            if (i++ == size) {
                break;
            }
            continue;
        }
        const PieceRange nameRange{declarationStart, i++};
        const void* semicolon = std::memchr(text + i, ';', size - i);
        const std::size_t end =
            semicolon == nullptr
                ? size
                : static_cast<std::size_t>(static_cast<const char*>(semicolon) - text);
        // No space is kept before the first kept character.
        while (i < end && !hasClass(text[i], charClass::valueChar)) {
            ++i;
        }
        const char* value = text + i;
        if (end < size) {
            // The ";" at `end` is not kept and stops the run.
            while (isValueKept(text[i])) {
                ++i;
            }
        } else {
            while (i < end && isValueKept(text[i])) {
                ++i;
            }
        }
        std::size_t valueLength = static_cast<std::size_t>(text + i - value);
        if (i < end) {
            char* const out = name == buffer ? buffer + nameLength : buffer;
            std::memcpy(out, value, valueLength);
            value = out;
            for (; i < end; ++i) {
                // Any space is kept as SP.
                const char c = text[i];
                const bool space = controlsLeftIn ? c == ' ' : isSpace(c);
                out[valueLength] = space ? ' ' : c;
                valueLength += static_cast<std::size_t>(hasClass(c, charClass::valueChar) || space);
            }
        }
        if (observer != nullptr) {
            observer->declaration(nameRange, {nameRange.end + 1, end},
                                  std::string_view(name, nameLength),
                                  std::string_view(value, valueLength), true);
        }
        i = end == size ? size : end + 1;
        if (nameLength != 0 && valueLength != 0) {
            intake(into, std::string_view(name, nameLength), std::string_view(value, valueLength),
                   observer);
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

}  // namespace telvo::css
