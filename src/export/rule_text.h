// The text of one rule, formatted in one buffer: "NAME {", then "\r\n\tproperty: value;" for
// each declaration, then "\r\n}\r\n".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <tuple>

#include "css/properties.h"

namespace telvo {

class RuleText {
  public:
    // Room for rules whose selector has at most `longestSelector` bytes and that hold at most
    // `mostDeclarations` declarations, taken here once.
    RuleText(std::size_t longestSelector, std::size_t mostDeclarations);

    // Starts the next rule.
    void begin(std::string_view selector);
    // Face names go between single quotes, whatever they hold; no value is escaped.
    void addDeclaration(css::PropertyId id, std::string_view value);
    void end();

    std::string_view text() const noexcept { return {text_.get(), size_}; }

    // The bytes of a rule's text without its declarations, and those of one declaration.
    static std::size_t ruleBytes(std::string_view selector) noexcept {
        return selector.size() + headEnd.size() + ruleEnd.size();
    }
    static std::size_t declarationBytes(css::PropertyId id, std::string_view value) noexcept {
        const DeclarationHead& head = headOf(id);
        return head.size + value.size() + head.tailSize;
    }

  private:
    // "\r\n\tname: " with the opening quote of a face name, padded: it is copied whole, and the
    // declaration's room in the buffer holds it.
    struct DeclarationHead {
        std::array<char, 32> text{};
        std::uint8_t size = 0;
        std::uint8_t nameSize = 0;
        // ";" or "';".
        std::uint8_t tailSize = 0;
    };
    static const DeclarationHead& headOf(css::PropertyId id) noexcept;
    // Raises std::length_error.
    [[noreturn]] static void tooLong();

    // Most values are 16 bytes or shorter: they are copied as two words that may overlap, read
    // and written within the text, without a call.
    static void copyShort(char* to, std::string_view text) noexcept {
        const std::size_t size = text.size();
        if (size >= 8 && size <= 16) {
            copyOverlapping<std::uint64_t>(to, text.data(), size);
        } else if (size >= 4 && size < 8) {
            copyOverlapping<std::uint32_t>(to, text.data(), size);
        } else if (size != 0) {
            std::memcpy(to, text.data(), size);
        }
    }
    // The first and the last word of `size` bytes, from sizeof(Word) to twice that.
    template <class Word>
    static void copyOverlapping(char* to, const char* from, std::size_t size) noexcept {
        Word first = 0;
        Word last = 0;
        std::memcpy(&first, from, sizeof(Word));
        std::memcpy(&last, from + size - sizeof(Word), sizeof(Word));
        std::memcpy(to, &first, sizeof(Word));
        std::memcpy(to + size - sizeof(Word), &last, sizeof(Word));
    }

    void append(std::string_view part) noexcept {
        if (!part.empty()) {
            std::memcpy(text_.get() + size_, part.data(), part.size());
            size_ += part.size();
        }
    }

    static constexpr std::size_t longestDeclaration = 256;
    static constexpr std::string_view headEnd = " {";
    static constexpr std::string_view ruleEnd = "\r\n}\r\n";
    static constexpr std::string_view declarationStart = "\r\n\t";

    std::size_t longestSelector_;
    std::size_t mostDeclarations_;
    std::unique_ptr<char[]> text_;
    std::size_t size_ = 0;
    std::size_t declarationCount_ = 0;
};

inline const RuleText::DeclarationHead& RuleText::headOf(css::PropertyId id) noexcept {
    static constexpr auto heads = [] {
        std::array<DeclarationHead, css::propertyCount + 1> made{};
        for (std::size_t i = 0; i < made.size(); ++i) {
            const auto property = static_cast<css::PropertyId>(i);
            const std::string_view name = i == 0 ? "" : css::propertyTable[i - 1].name;
            const bool quoted = property == css::prop::fontFamily;
            DeclarationHead& head = made[i];
            std::size_t size = 0;
            const std::string_view separator = quoted ? ": '" : ": ";
            for (const std::string_view part : {declarationStart, name, separator}) {
                for (const char c : part) {
                    head.text[size++] = c;
                }
            }
            head.size = static_cast<std::uint8_t>(size);
            head.nameSize = static_cast<std::uint8_t>(name.size());
            head.tailSize = quoted ? 2 : 1;
        }
        return made;
    }();
    static_assert(css::maxPropertyNameLength + 6 <= std::tuple_size_v<decltype(heads[0].text)>);
    return heads[id < heads.size() ? id : 0];
}

inline void RuleText::addDeclaration(css::PropertyId id, std::string_view value) {
    const DeclarationHead& head = headOf(id);
    if (declarationCount_ == mostDeclarations_ ||
        head.nameSize + value.size() + 8 > longestDeclaration) {
        tooLong();
    }
    ++declarationCount_;
    char* at = text_.get() + size_;
    std::memcpy(at, head.text.data(), head.text.size());
    at += head.size;
    copyShort(at, value);
    at += value.size();
    if (head.tailSize == 2) {
        *at++ = '\'';
    }
    *at++ = ';';
    size_ = static_cast<std::size_t>(at - text_.get());
}

}  // namespace telvo
