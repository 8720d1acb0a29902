// The scanner cuts style-sheet text into the selector text of a rule, which ends at "{", and the
// text of a block, which ends at "}", removing comments, the HTML comment markers "<!--" and
// "-->", control characters and at-rules on the way. It counts no braces and knows no quotes.
// Each parse owns its scanner, so parses on several threads share nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace telvo::css {

class ParseObserver;

// Reads a rule's selector text ahead of the scan, in the pass that finds where it ends.
class SelectorTextReader {
  public:
    // `text` runs from where a rule's selector text starts to the end of the source. When the
    // selector text ends at a "{" and holds none of ";", "@", "/", "<" and no "-->" whose first
    // "-" is in it, which the scan would act on, the reader may take it and return the offset of
    // that "{"; otherwise it returns npos and takes nothing.
    virtual std::size_t readUpToBrace(std::string_view text) = 0;

  protected:
    SelectorTextReader() = default;
    SelectorTextReader(const SelectorTextReader&) = default;
    SelectorTextReader& operator=(const SelectorTextReader&) = default;
    ~SelectorTextReader() = default;
};

enum class ScanState : std::uint8_t {
    // Outside any block: the next step reads selector text.
    selectorText = 1,
    // A rule's selector text has ended with "{"; the next step reads its block.
    ruleBlock = 2,
    // A block has been read up to its "}" or the end of text; the chunk holds its content.
    blockDone = 4,
    // An "@" was seen in selector text: a statement was skipped, or an at-rule block follows.
    atRule = 6,
};

class Scanner {
  public:
    // Scans `text` up to its first NUL byte, from the start, in state selectorText. The text is
    // read in place and must outlive the scan. False when there is nothing to scan.
    bool loadSource(std::string_view text) noexcept;

    // From here on the scanner keeps where each character of a piece stood in the source and
    // tells `observer` what it drops; null stops that. Scanning gives the same pieces either way.
    void observe(ParseObserver* observer) noexcept { observer_ = observer; }

    // Unobserved, selector and block text may then keep control characters that the scan would
    // remove, for readers that drop them themselves: a piece then stays a view of the source
    // far more often. Observed scans are not affected.
    void leaveControls(bool leave) noexcept { controlsLeft_ = leave; }

    // Unobserved with control characters left in, each rule's selector text goes to `reader`
    // first; what it takes is the chunk of the step, which ends in state ruleBlock as it would
    // without the reader. Null stops that.
    void readSelectorsWith(SelectorTextReader* reader) noexcept { reader_ = reader; }

    bool atEnd() const noexcept { return position_ == source_.size(); }
    // The source offset of the next character to scan.
    std::size_t position() const noexcept { return position_; }

    // Reads one piece of selector text, one block or one at-rule statement; the state afterwards
    // tells which. Does nothing in state blockDone, which the caller leaves with setState.
    void scanStep();

    ScanState state() const noexcept { return state_; }
    void setState(ScanState state) noexcept { state_ = state; }

    // The text of the last step: selector text after a step that ends in ruleBlock or atRule,
    // block content after one that ends in blockDone. Valid until the next step.
    std::string_view chunk() const noexcept {
        return {copying_ ? chunk_.data() : viewStart_, chunkLength_};
    }

    // Whether the chunk is a view of the source text, and so lasts as long as it.
    bool chunkInSource() const noexcept { return !copying_; }

    // While observed: the source offset of each character of the chunk, then the offset where
    // its text ended, into `out`; and the offset of the "@" of the last at-rule.
    void chunkOffsets(std::vector<std::size_t>& out) const;
    std::size_t atRuleOffset() const noexcept { return atRuleOffset_; }

  private:
    // Comments and the comment markers start with "/", "<" or "-": at any other character, and
    // at the end of text, there is nothing to skip.
    void skipComments() noexcept {
        if (!atEnd()) {
            const char c = source_[position_];
            if (c == '/' || c == '<' || c == '-') {
                skipCommentsAndMarkers();
            }
        }
    }
    void skipCommentsAndMarkers() noexcept;
    // Where the comment whose "/*" starts at `start` ends: behind its "*/", or at the end of text.
    std::size_t endOfComment(std::size_t start) const noexcept;
    // Behind the spaces and comments from `at`.
    std::size_t afterSpacesAndComments(std::size_t at) const noexcept;
    void skipSpaces() noexcept;
    template <bool inSelector, bool observed, bool controlsLeft>
    void readPiece();
    template <bool inSelector>
    void readText() {
        if constexpr (inSelector) {
            if (reader_ != nullptr && observer_ == nullptr && controlsLeft_ && readAhead()) {
                return;
            }
        }
        if (observer_ != nullptr) {
            readPiece<inSelector, true, false>();
        } else if (controlsLeft_) {
            readPiece<inSelector, false, true>();
        } else {
            readPiece<inSelector, false, false>();
        }
    }
    // The selector text that reader_ takes, as a view; false when it takes none.
    bool readAhead();
    // Reads a block or the rest of an at-rule up to its "}" and passes over the "}".
    void readBlock();
    // After selector text: ends the step at a "{", at the ";" of an at-rule statement or at the
    // end of text and returns true; passes over any other ";" and returns false.
    bool selectorTextEndsStep();
    void dropUnendedSelectorText();
    void endAtRuleStatement();
    std::size_t sourceOffset(std::size_t chunkIndex) const;
    template <std::uint8_t stopClass, bool controlsLeft>
    void copyRun();
    // The rest of a run, from the scan position, into the copy of the piece.
    template <std::uint8_t stopClass>
    void copyingRun(std::size_t runStart);
    template <std::uint8_t stopClass, bool controlsLeft>
    void viewRun(std::size_t runStart) noexcept;
    void keep(char c);
    // Copies the source characters [from, to) behind the chunk.
    void append(std::size_t from, std::size_t to);
    void dropped();
    void startCopy();
    void growChunk();
    std::size_t remaining() const noexcept { return source_.size() - position_; }

    std::string_view source_;
    std::size_t position_ = 0;
    ScanState state_ = ScanState::selectorText;
    bool controlsLeft_ = false;
    SelectorTextReader* reader_ = nullptr;
    // A piece from which nothing was removed is a view of the source from viewStart_, and ends
    // where the scan stands. Once something is removed from inside it, the piece is copied into
    // one buffer, reused from step to step, whose size only grows; the piece is then its first
    // chunkLength_ characters.
    const char* viewStart_ = nullptr;
    bool copying_ = false;
    std::string chunk_;
    std::size_t chunkLength_ = 0;

    // From a gap's chunk position on, the chunk's characters continue at its source offset.
    struct Gap {
        std::size_t chunkIndex;
        std::size_t sourceOffset;
    };
    ParseObserver* observer_ = nullptr;
    std::vector<Gap> gaps_;
    std::size_t textEnd_ = 0;
    std::size_t atRuleOffset_ = 0;
};

}  // namespace telvo::css
