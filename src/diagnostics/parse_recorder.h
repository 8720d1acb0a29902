// The parse observer of the diagnostics: findings of the scanner, the grammar, the intake and the
// expanders, and where every selector and stored declaration came from.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "css/parse_observer.h"
#include "diagnostics/finding_list.h"
#include "diagnostics/source_positions.h"

namespace telvo::diagnostics {

// Where a stored declaration came from.
struct DeclarationOrigin {
    std::size_t nameOffset = 0;
    std::string written;  // "name: value" as the intake received it
    bool fromShorthand = false;
};

class ParseRecorder final : public css::ParseObserver {
  public:
    // `wide` holds the UTF-16 units the text was converted from, one a byte of the text; empty
    // for 8-bit text.
    ParseRecorder(std::string_view text, std::span<const char16_t> wide,
                  const SourcePositions& positions, FindingList& findings)
        : text_(text), wide_(wide), positions_(positions), findings_(findings) {}

    // Null for a declaration or selector the parse did not tell of.
    const DeclarationOrigin* origin(const css::Declaration& declaration) const;
    const std::size_t* offset(const css::Selector& selector) const;
    std::vector<WrittenRule> takeRules() { return std::move(rules_); }

    void piece(std::string_view text, std::span<const std::size_t> offsets) override;
    void atRule(std::size_t at, std::size_t end, bool block) override;
    void selectorTextDropped(std::size_t begin, std::size_t end, bool atEndOfText) override;
    void blockWithoutSelector(std::size_t open) override;
    void emptyBlock(std::size_t open) override;
    void selector(const css::Selector& selector, css::PieceRange range) override;
    void declaration(css::PieceRange name, css::PieceRange value, std::string_view nameText,
                     std::string_view valueText, bool colon) override;
    void unknownProperty(std::string_view name) override;
    void valueRejected(css::PropertyId id, std::string_view value) override;
    void stored(const css::Declaration& declaration) override;
    void termUnused(std::string_view term, std::size_t at) override;
    void tooManyTerms(std::size_t count) override;
    void familiesDropped(std::string_view rest) override;

  private:
    void add(Reason reason, std::size_t offset, std::string detail, css::PropertyId property = 0);
    void findJoinedWords();
    void findDroppedCharacters(css::PieceRange name, css::PieceRange value);
    // The source offset of a character of the value the intake received, or of a piece of it.
    std::size_t valueOffset(std::size_t at) const;
    std::size_t valueOffset(std::string_view part) const;
    std::string_view raw(css::PieceRange range) const;
    // The range of the piece, spaces around it aside, in quotes as the source writes it: from
    // the source offset of its first character to that of its last.
    std::string quotedWritten(css::PieceRange range) const;
    // The source's units of the selector's name, matched character by character to the range
    // of the piece it was made from; empty for 8-bit text, or when they do not match.
    std::u16string writtenName(std::string_view name, css::PieceRange range) const;
    void findChangedName(const css::Selector& selector, css::PieceRange range, std::size_t at);
    // Starts the written rule of the current block piece, if it is not started yet.
    void openRule();

    std::string_view text_;
    std::span<const char16_t> wide_;
    const SourcePositions& positions_;
    FindingList& findings_;

    std::string_view piece_;
    std::span<const std::size_t> offsets_;
    std::string lastSelector_;

    // The declaration last told.
    std::string name_;
    std::string value_;
    css::PropertyId id_ = 0;
    std::size_t nameOffset_ = 0;
    // The source offset of each character of value_.
    std::vector<std::size_t> valueOffsets_;

    // The rules as written. A block piece follows the selector piece of its rule directly, so
    // the selectors told in the piece before a rule's first declaration are the rule's.
    std::vector<WrittenRule> rules_;
    std::vector<std::string> pieceSelectors_;
    std::size_t pieceCount_ = 0;
    std::size_t selectorsPiece_ = 0;
    std::size_t declarationsPiece_ = 0;
    std::size_t pieceEnd_ = 0;
    std::size_t selectorAt_ = 0;

    std::unordered_map<const css::Declaration*, DeclarationOrigin> origins_;
    std::unordered_map<const css::Selector*, std::size_t> selectors_;
};

}  // namespace telvo::diagnostics
