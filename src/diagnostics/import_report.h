// An import run with observers: what the host will not receive and why, and where every field,
// mask bit and extension block of every record came from. For tools only; the filter's exported
// calls never come here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace telvo::diagnostics {

enum class Reason : std::uint8_t {
    unknownProperty,
    valueRejected,
    termUnused,
    tooManyTerms,
    atRuleSkipped,
    selectorWithoutBlock,
    blockWithoutSelector,
    emptyBlock,
    wordsJoined,
    importantLeft,
    highBytesDropped,
    charactersDropped,
    declarationIncomplete,
    familiesDropped,
    repeatedName,
    nameTooLong,
    nameChanged,
    valueIgnored,
    propertyNotMapped,
    fieldSaturated,
    customProperty,
    varStored,
};

// The stable codes of the reasons, in the order of Reason.
inline constexpr std::array<std::string_view, 22> reasonCodes{
    "unknown-property",
    "value-rejected",
    "term-unused",
    "too-many-terms",
    "at-rule-skipped",
    "selector-without-block",
    "block-without-selector",
    "empty-block",
    "words-joined",
    "important-left",
    "high-bytes-dropped",
    "characters-dropped",
    "declaration-incomplete",
    "families-dropped",
    "repeated-name",
    "name-too-long",
    "name-changed",
    "value-ignored",
    "property-not-mapped",
    "field-saturated",
    "custom-property",
    "var-stored",
};

constexpr std::string_view codeOf(Reason reason) noexcept {
    return reasonCodes[static_cast<std::size_t>(reason)];
}

// A place in the text as the user wrote it, both counted from 1. Lines end at LF, CR or CR LF;
// columns count bytes of 8-bit text and characters (code points) of UTF-16 text.
struct Position {
    std::uint32_t line = 0;
    std::uint32_t column = 0;
    friend bool operator==(const Position&, const Position&) = default;
};

// Texts taken from the style sheet (declarations, names) hold its bytes as the parse read them:
// 8-bit text as it stands, UTF-16 text converted to the ANSI code page. A finding's detail is
// UTF-8: what the parse read converted from the code page, and what the sheet wrote as it wrote
// it.
struct Finding {
    Reason reason{};
    Position at;
    std::string detail;
    // The property whose row of the support profile (docs/support.md) covers the finding; empty
    // when the finding concerns no such property.
    std::string support;
};

// A declaration as the intake received it, where it stood, and what was stored of it.
struct DeclarationSource {
    Position at;          // its name
    std::string written;  // "name: value" as the intake received it
    std::string stored;   // "longhand: value" as stored
    bool fromShorthand = false;
    Position ruleAt;       // the rule's selector text
    std::string selector;  // the selector of the rule that names the style
};

// A declaration a step read, and the earlier declarations of the same property for the style
// that it replaced, in sheet order. A step that walks the style's declarations reads each, and
// replaces none.
struct StepSource {
    DeclarationSource declaration;
    std::vector<DeclarationSource> replaced;
};

// One byte run of the record's fixed part that a step changed, with its bytes before and after.
struct FixedChange {
    std::uint32_t offset = 0;
    std::vector<std::byte> before;
    std::vector<std::byte> after;
};

// One extension block a step appended: its position among the record's blocks (from 0), its id,
// and its bytes (size and id included). A block may be appended in parts by several steps (the
// table block: its display head, then its payload); [begin, end) are the offsets within the
// block of the bytes this step appended.
struct AppendedBlock {
    std::uint32_t index = 0;
    std::uint32_t id = 0;
    std::vector<std::byte> bytes;
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
};

// One mapping step that changed the record. No sources: the mapping's own default.
struct Step {
    std::vector<StepSource> sources;
    std::vector<FixedChange> changes;
    std::vector<AppendedBlock> blocks;
};

struct RecordExplanation {
    std::string name;
    Position at;  // the selector that made the record
    // The record's position in the result block, from 0.
    std::uint32_t index = 0;
    std::vector<Step> steps;
};

// A declaration as the grammar read it, before the intake: what a browser reads of the author's
// CSS, whether the host keeps any of it or not.
struct WrittenDeclaration {
    Position at;  // its name
    std::string name;
    std::string value;
    // Whether the intake stored anything of it.
    bool stored = false;
};

// A rule as written: the names of its selectors and its declarations, in sheet order, and where
// it stands (its first selector, and the end of its block).
struct WrittenRule {
    std::vector<std::string> selectors;
    std::vector<WrittenDeclaration> declarations;
    Position begin;
    Position end;
};

struct ImportReport {
    // The code the import returns: 0, or the filter error.
    int code = 0;
    // In order of position; findings of the record step follow their declarations' order.
    std::vector<Finding> findings;
    std::vector<RecordExplanation> records;
    // The rules as written, in sheet order, and how many rules the sheet holds.
    std::vector<WrittenRule> rules;
    std::size_t ruleCount = 0;
    // The result block the import hands over, blockSize bytes; empty when it failed.
    std::vector<std::byte> resultBlock;
};

// Imports `text` as the filter does (8-bit text ending in a 0 byte, or UTF-16 with a byte-order
// mark ending in a 0 unit) and reports on it. The text ends at its terminator or at the span's
// end, whichever comes first; a last half unit of UTF-16 text without a terminator is left out.
// The result block is byte for byte what the filter's import gives for the same text. Raises
// std::bad_alloc when memory runs out.
ImportReport analyseImport(std::span<const std::byte> text);

}  // namespace telvo::diagnostics
