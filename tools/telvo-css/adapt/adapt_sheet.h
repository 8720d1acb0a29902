// adapt: a style sheet rewritten so that it means the same for one medium and the filter reads as
// much of it as it can, with what was changed and what could not be kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "media_query.h"

namespace telvo::adapt {

// The kind of host style, as the display the filter reads for it: "block" makes a paragraph
// style, "inline" a character style.
enum class StyleKind { fromSheet, paragraph, character };

struct MappedStyle {
    std::string name;  // the host style's name
    StyleKind kind = StyleKind::fromSheet;
};

struct AdaptOptions {
    Medium medium = Medium::print;
    // What 1rem is, in points; none: the font size the sheet gives the root element, when it is
    // an absolute length or relative to the initial 16px, else 12.
    std::optional<double> rootPoints;
    // By selector as written, its spaces each one space.
    std::map<std::string, MappedStyle> map;
};

// A change adapt made, or a finding about what it could not keep, at a place in the sheet:
// lines and columns from 1, columns counting bytes.
struct Entry {
    std::string code;
    std::uint32_t line = 0;
    std::uint32_t column = 0;
    std::string detail;
};

struct AdaptResult {
    std::string css;
    std::vector<Entry> changes;
    std::vector<Entry> findings;
    std::size_t styles = 0;  // rules written
};

// The codes, in the order the summaries list them (docs/telvo-css.md says what each means).
struct EntryCode {
    std::string_view code;
    bool finding;  // else a change
};
extern const std::vector<EntryCode> entryCodes;

// `css` is UTF-8 or 8-bit text. Raises std::bad_alloc when memory runs out.
AdaptResult adaptSheet(std::string_view css, const AdaptOptions& options);

}  // namespace telvo::adapt
