// The text of one rule, formatted in one buffer: the piece "NAME {", one piece
// "\r\n\tproperty: value;" per declaration, then the piece "\r\n}\r\n" that ends the rule. The
// pieces stay apart so that the sink can take them one by one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>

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
    // Where each piece ends in text().
    std::span<const std::uint32_t> pieceEnds() const noexcept {
        return {pieceEnds_.get(), pieceCount_};
    }

  private:
    void append(std::string_view part) noexcept {
        if (!part.empty()) {
            std::memcpy(text_.get() + size_, part.data(), part.size());
            size_ += part.size();
        }
    }
    void endPiece() noexcept { pieceEnds_[pieceCount_++] = static_cast<std::uint32_t>(size_); }

    static constexpr std::size_t longestDeclaration = 256;
    static constexpr std::string_view headEnd = " {";
    static constexpr std::string_view ruleEnd = "\r\n}\r\n";

    std::size_t longestSelector_;
    std::size_t mostDeclarations_;
    std::unique_ptr<char[]> text_;
    // The head, the declarations and the end.
    std::unique_ptr<std::uint32_t[]> pieceEnds_;
    std::size_t size_ = 0;
    std::size_t pieceCount_ = 0;
};

}  // namespace telvo
