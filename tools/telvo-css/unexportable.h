// Which styles export leaves out of its text and why, decided as the filter decides it, and the
// means to leave out the styles whose names would make the whole export fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "style_model.h"

namespace telvo::tool {

enum class LeftOut {
    no,             // exported as a rule
    noName,         // an empty name
    noKind,         // neither a paragraph nor a character style
    defaultStyle,   // the first style named [NORMAL], the host's default
    forbiddenName,  // a name holding # { } / @ or \, which fails the whole export with 11
};

struct TableStyle {
    std::u16string name;
    std::uint16_t kind = 0;
};

// One answer a style, in table order.
std::vector<LeftOut> leftOutStyles(std::span<const TableStyle> styles);
std::vector<TableStyle> tableStyles(std::span<const StyleRecord> records);

// The styles of a host block's style table and where each record starts; nothing when the block
// cannot be walked to them (export then reports the block as malformed).
struct HostStyles {
    std::vector<std::size_t> recordOffsets;
    std::vector<TableStyle> styles;
};
std::optional<HostStyles> hostStyles(std::span<const std::byte> hostBlock);

// Makes the record a style of no kind, which export passes over; every position stays, so the
// parentIndex of the other records still names the same styles.
void leaveOut(std::span<std::byte> hostBlock, std::size_t recordOffset);
void leaveOut(StyleRecord& record);

// The styles export cannot name, for messages: "\"}body\" (style 3), \"a/b\" (style 7)".
std::string forbiddenNamesText(std::span<const TableStyle> styles,
                               std::span<const LeftOut> leftOut);

// Tells on standard error which styles were left out for their names, if any.
void reportLeftOut(const std::string& source, std::span<const TableStyle> styles,
                   std::span<const LeftOut> leftOut);

// Warns on standard error of the styles export writes whose names the ANSI code page changes,
// naming each as it is and as export writes it; says nothing when there are none.
void reportChangedNames(const std::string& source, std::span<const TableStyle> styles);

// Leaves out the styles whose names would make the whole export fail and tells which on standard
// error; gives every style's answer, none when the host block cannot be walked to its styles.
std::vector<LeftOut> leaveOutForbidden(const std::string& source, std::span<StyleRecord> records);
std::vector<LeftOut> leaveOutForbidden(const std::string& source, std::span<std::byte> hostBlock);

// The counts of the answers, for a summary; `exported` those exported.
struct LeftOutCounts {
    std::size_t exported = 0;
    std::size_t noName = 0;
    std::size_t noKind = 0;
    std::size_t defaultStyle = 0;
    std::size_t forbiddenName = 0;
};
LeftOutCounts countLeftOut(std::span<const LeftOut> leftOut);

}  // namespace telvo::tool
