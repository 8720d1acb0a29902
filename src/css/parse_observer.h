// What the parse and the declaration intake drop or alter, told to an observer that a diagnostic
// tool supplies. The filter's own calls pass none: every notification sits behind a null check,
// and nothing the parse makes depends on whether an observer is present.
//
// Source offsets are byte offsets into the text handed to the parse. The scanner removes
// comments, markers and control characters from the text it hands on, so the parse tells the
// observer, for each piece it reads, where every character of the piece stood in the text.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "css/declarations.h"
#include "css/properties.h"
#include "css/selectors.h"

namespace telvo::css {

// A range of a piece's characters, [begin, end).
struct PieceRange {
    std::size_t begin = 0;
    std::size_t end = 0;
};

class ParseObserver {
  public:
    ParseObserver() = default;
    ParseObserver(const ParseObserver&) = delete;
    ParseObserver& operator=(const ParseObserver&) = delete;
    virtual ~ParseObserver() = default;

    // Selector text or block text as the grammar reads it next. `offsets` holds the source
    // offset of each of its characters, then the offset where the piece ended in the source.
    // Both stay valid until the next piece.
    virtual void piece(std::string_view text, std::span<const std::size_t> offsets) = 0;

    // The scanner's drops. An at-rule: its "@", and the end of its statement (";") or of its
    // block, which ends at the first "}" or at the end of text (`blockEnd` is then the size of
    // the text). Selector text dropped because a ";" ended it or the text ended before a "{".
    virtual void atRule(std::size_t at, std::size_t end, bool block) = 0;
    virtual void selectorTextDropped(std::size_t begin, std::size_t end, bool atEndOfText) = 0;
    // A block at `open` ("{") that no selector text names, and one that is empty.
    virtual void blockWithoutSelector(std::size_t open) = 0;
    virtual void emptyBlock(std::size_t open) = 0;

    // A selector the grammar made from the range of the current piece.
    virtual void selector(const Selector& selector, PieceRange range) = 0;

    // One declaration of the current block piece: the ranges its name and value came from and
    // the texts the intake receives; either text may be empty, when the intake receives
    // nothing. `colon` is false when the declaration has no ":".
    virtual void declaration(PieceRange name, PieceRange value, std::string_view nameText,
                             std::string_view valueText, bool colon) = 0;

    // The intake's outcome for the declaration last told. A name the property table lacks; a
    // longhand value the validation turned away (`id` may be a longhand made by a shorthand);
    // a declaration stored.
    virtual void unknownProperty(std::string_view name) = 0;
    virtual void valueRejected(PropertyId id, std::string_view value) = 0;
    virtual void stored(const Declaration& declaration) = 0;

    // A shorthand's term that fits none of its longhands, at `at` within the value the intake
    // received; a shorthand with more terms than it distributes; the families of a family list
    // after the first, a piece of the value the intake received.
    virtual void termUnused(std::string_view term, std::size_t at) = 0;
    virtual void tooManyTerms(std::size_t count) = 0;
    virtual void familiesDropped(std::string_view rest) = 0;
};

}  // namespace telvo::css
