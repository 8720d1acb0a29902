/*
 * Decides for a sheet's styles which ones export passes over, and can turn those with forbidden
 * names into styles of no kind so that the rest still goes through. Styles come either from
 * decoded records or from a walk over the raw host block, and both ways end in the same list of
 * names and kinds that leftOutStyles judges. Its answers run parallel to the styles, so one index
 * ties together a style, its answer and its record or record offset. The block is changed in place
 * without moving a byte, which keeps offsets found earlier usable.
 */
#include "unexportable.h"

#include <algorithm>

#include "commands.h"
#include "hostformat/byte_order.h"
#include "hostformat/exchange_block.h"
#include "hostformat/style_record.h"
#include "text_codec.h"

namespace telvo::tool {
namespace {

namespace hf = hostformat;
namespace record = hf::record;

constexpr std::u16string_view defaultStyleName = u"[NORMAL]";

constexpr bool isForbiddenInNames(char c) {
    return c == '#' || c == '{' || c == '}' || c == '/' || c == '@' || c == '\\';
}

// The filter makes the selector from the name in the code page, best fit included, up to its
// first 0 byte.
bool hasForbiddenCharacter(const std::u16string& name) {
    // The test runs on the converted bytes, not on the UTF-16 name, so a character that only
    // becomes one of the forbidden ones by best fit counts as well. Without a 0 byte, find gives
    // npos and substr keeps the whole text; in "ab", 0, "#" the "#" is cut off and does no harm.
    const std::string ansi = utf16ToCodePage(name);
    return std::ranges::any_of(std::string_view(ansi).substr(0, ansi.find('\0')),
                               isForbiddenInNames);
}

// Folds ASCII letters only and needs no locale: "[Normal]" matches "[NORMAL]", while accented
// letters compare as they are.
char16_t foldCase(char16_t unit) {
    return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - (u'a' - u'A')) : unit;
}

bool isDefaultStyleName(const std::u16string& name) {
    return std::ranges::equal(name, defaultStyleName,
                              [](char16_t a, char16_t b) { return foldCase(a) == foldCase(b); });
}

// Reads at a position of the block, or gives nothing when the field reaches past it.
class Walk {
  public:
    // Keeps a view, not a copy: the block must outlive the walk.
    explicit Walk(std::span<const std::byte> block) : block_(block) {}

    // Subtracts instead of adding position and bytes, since a sum of large values from the block
    // could wrap round and seem to fit. The first test keeps the subtraction from going below
    // zero.
    bool fits(std::size_t position, std::size_t bytes) const {
        return position <= block_.size() && bytes <= block_.size() - position;
    }
    template <typename T>
    std::optional<T> at(std::size_t position, hf::Field<T> field) const {
        if (!fits(position, field.end())) {
            return std::nullopt;
        }
        return hf::read(block_.data() + position, field);
    }
    // Checks nothing; call fits for the bytes to be read first.
    const std::byte* data(std::size_t position) const { return block_.data() + position; }

  private:
    std::span<const std::byte> block_;
};

// Finds the style table as the position just after the last entry or, in a block that counts no
// entries, after the last section. With a count of 0 the start offset is returned unchecked, so
// the caller must still read through the walk.
std::optional<std::size_t> styleTablePosition(const Walk& walk) {
    const auto sectionCount = walk.at(0, hf::hostheader::sectionCount);
    const auto sectionOffset = walk.at(0, hf::hostheader::sectionOffset);
    const auto entryCount = walk.at(0, hf::hostheader::entryCount);
    const auto entryOffset = walk.at(0, hf::hostheader::entryOffset);
    if (!sectionCount || !sectionOffset || !entryCount || !entryOffset) {
        return std::nullopt;
    }
    std::size_t position = *entryCount != 0 ? *entryOffset : *sectionOffset;
    const unsigned count = *entryCount != 0 ? *entryCount : *sectionCount;
    for (unsigned i = 0; i < count; ++i) {
        std::size_t length = 0;
        if (*entryCount != 0) {
            const auto variable = walk.at(position, hf::entry::variableLength);
            if (!variable) {
                return std::nullopt;
            }
            length = hf::entry::fixedSize + std::size_t{*variable};
        } else {
            const auto tag = walk.at(position, hf::section::tag);
            if (!tag) {
                return std::nullopt;
            }
            // The low 16 bits of the tag count the name's two-byte units less one: a value of 4
            // gives 2 * (4 + 1) = 10 bytes after nameOffset. A 32-bit data size follows, then the
            // data itself, so a size of 20 adds 24 bytes more.
            length = hf::section::nameOffset + 2 * ((*tag & 0xFFFF) + std::size_t{1});
            const auto data = walk.at(position + length, hf::Field<std::uint32_t>{0});
            if (!data) {
                return std::nullopt;
            }
            length += 4 + std::size_t{*data};
        }
        // Checked before moving on, so that the next position lies within the block or exactly at
        // its end.
        if (!walk.fits(position, length)) {
            return std::nullopt;
        }
        position += length;
    }
    return position;
}

}  // namespace

// The order of the tests decides the answer. A [NORMAL] of no kind is answered noKind and does not
// use up the default, so a later paragraph style of that name is still the default one; a second
// such style after it is exported like others.
std::vector<LeftOut> leftOutStyles(std::span<const TableStyle> styles) {
    std::vector<LeftOut> answers;
    answers.reserve(styles.size());
    bool defaultSeen = false;
    for (const TableStyle& style : styles) {
        LeftOut answer = LeftOut::no;
        if (style.name.empty()) {
            answer = LeftOut::noName;
        } else if (style.kind != record::paragraphStyle && style.kind != record::characterStyle) {
            answer = LeftOut::noKind;
        } else if (!defaultSeen && isDefaultStyleName(style.name)) {
            defaultSeen = true;
            answer = LeftOut::defaultStyle;
        } else if (hasForbiddenCharacter(style.name)) {
            answer = LeftOut::forbiddenName;
        }
        answers.push_back(answer);
    }
    return answers;
}

std::vector<TableStyle> tableStyles(std::span<const StyleRecord> records) {
    std::vector<TableStyle> styles;
    styles.reserve(records.size());
    for (const StyleRecord& r : records) {
        // A name that is not UTF-8 becomes "?", which is neither empty nor forbidden, so the style
        // keeps its place in the list and is judged by its kind.
        styles.push_back({utf8ToUtf16(r.name).value_or(u"?"), r.kind});
    }
    return styles;
}

std::optional<HostStyles> hostStyles(std::span<const std::byte> hostBlock) {
    const Walk walk(hostBlock);
    const std::optional<std::size_t> table = styleTablePosition(walk);
    if (!table) {
        return std::nullopt;
    }
    HostStyles result;
    const auto tableSize = walk.at(*table, hf::styletable::tableSize);
    const auto count = walk.at(*table, hf::styletable::recordCount);
    // A table of the empty size is a valid result with no styles, unlike one whose size cannot be
    // read, which gives nothing. This comes before the test of count, which an empty table need
    // not hold.
    if (!tableSize || *tableSize <= hf::styletable::emptyTableSize) {
        return tableSize ? std::optional(result) : std::nullopt;
    }
    if (!count) {
        return std::nullopt;
    }
    const auto a = walk.at(*table, hf::styletable::lengthA);
    const auto b = walk.at(*table, hf::styletable::lengthB);
    const auto c = walk.at(*table, hf::styletable::lengthC);
    if (!a || !b || !c) {
        return std::nullopt;
    }
    // Three areas of variable length lie between the header and the first record: lengths 10, 0
    // and 4 put it 14 bytes past headerOffset.
    std::size_t position = *table + hf::styletable::headerOffset + *a + *b + *c;
    for (unsigned i = 0; i < *count; ++i) {
        const auto size = walk.at(position, record::recordSize);
        const auto nameLength = walk.at(position, record::nameLength);
        // The name must fit both the block and the record's own size. Requiring at least
        // fixedPartSize also makes each step move forward, and the view below is made only once
        // the whole record is known to fit.
        if (!size || !nameLength || !walk.fits(position, record::fixedPartSize + *nameLength) ||
            *size < record::fixedPartSize + *nameLength || !walk.fits(position, *size)) {
            return std::nullopt;
        }
        const hf::RecordView view(walk.data(position));
        result.recordOffsets.push_back(position);
        result.styles.push_back({view.name(), view.get(record::styleKind)});
        position += *size;
    }
    return result;
}

// Does no bounds check: recordOffset must come from hostStyles for this same block.
void leaveOut(std::span<std::byte> hostBlock, std::size_t recordOffset) {
    hf::write(hostBlock.data() + recordOffset, record::styleKind,
              static_cast<std::uint16_t>(record::noKind));
}

void leaveOut(StyleRecord& record) {
    record.kind = record::noKind;
}

// leftOut must hold an answer for each style. Style numbers count from 1, and an empty result
// means that no name was forbidden, which reportLeftOut relies on to stay silent.
std::string forbiddenNamesText(std::span<const TableStyle> styles,
                               std::span<const LeftOut> leftOut) {
    std::string out;
    for (std::size_t i = 0; i < styles.size(); ++i) {
        if (leftOut[i] == LeftOut::forbiddenName) {
            out += (out.empty() ? "\"" : ", \"") + utf16ToUtf8(styles[i].name) + "\" (style " +
                   std::to_string(i + 1) + ")";
        }
    }
    return out;
}

void reportLeftOut(const std::string& source, std::span<const TableStyle> styles,
                   std::span<const LeftOut> leftOut) {
    const std::string names = forbiddenNamesText(styles, leftOut);
    if (!names.empty()) {
        report(source, "left out, for a character # { } / @ \\ in the name: " + names);
    }
}

// Finds changes by a round trip: a name is converted to the code page, cut at its first 0 and
// converted back, then compared with the original. Left-out styles are skipped, as their names are
// not written.
void reportChangedNames(const std::string& source, std::span<const TableStyle> styles) {
    constexpr std::size_t named = 10;
    const std::vector<LeftOut> leftOut = leftOutStyles(styles);
    std::vector<std::string> changes;
    std::size_t changed = 0;
    bool questionMark = false;
    for (std::size_t i = 0; i < styles.size(); ++i) {
        if (leftOut[i] != LeftOut::no) {
            continue;
        }
        std::string written = utf16ToCodePage(styles[i].name);
        // npos is the largest size, so min leaves a text without a 0 byte at its full length.
        written.resize(std::min(written.size(), written.find('\0')));
        const std::u16string received = windows1252ToUtf16(written);
        if (received == styles[i].name) {
            continue;
        }
        // Set before the limit on named styles applies, so a "?" in an unlisted name still brings
        // the warning. A name whose own "?" is its only oddity survived the round trip and never
        // gets here.
        questionMark = questionMark || written.find('?') != std::string::npos;
        if (++changed <= named) {
            std::string change(1, '"');
            change += utf16ToUtf8(styles[i].name);
            change += "\" (style " + std::to_string(i + 1) + ") to \"";
            change += utf16ToUtf8(received);
            change += '"';
            changes.push_back(std::move(change));
        }
    }
    if (changes.empty()) {
        return;
    }
    std::string text = "warning: export writes style names in the ANSI code page, which changes ";
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (i != 0) {
            // " and " joins the last name only when all are listed: three changes read "a, b and
            // c", while twelve give ten names parted by commas and then " and 2 more".
            text += i + 1 == changes.size() && changed == changes.size() ? " and " : ", ";
        }
        text += changes[i];
    }
    if (changed > changes.size()) {
        text += " and " + std::to_string(changed - changes.size()) + " more";
    }
    if (questionMark) {
        text += "; a \"?\" makes the selector invalid";
    }
    report(source, text);
}

std::vector<LeftOut> leaveOutForbidden(const std::string& source, std::span<StyleRecord> records) {
    const std::vector<TableStyle> styles = tableStyles(records);
    // Judged before any record is changed. The answers returned keep forbiddenName, whereas
    // judging the records again afterwards would give noKind.
    std::vector<LeftOut> leftOut = leftOutStyles(styles);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (leftOut[i] == LeftOut::forbiddenName) {
            leaveOut(records[i]);
        }
    }
    reportLeftOut(source, styles, leftOut);
    return leftOut;
}

std::vector<LeftOut> leaveOutForbidden(const std::string& source, std::span<std::byte> hostBlock) {
    const std::optional<HostStyles> found = hostStyles(hostBlock);
    if (!found) {
        // The block is left untouched and nothing is reported. A block without styles gives an
        // empty list too, so the caller cannot tell the two apart by the result.
        return {};
    }
    std::vector<LeftOut> leftOut = leftOutStyles(found->styles);
    for (std::size_t i = 0; i < leftOut.size(); ++i) {
        if (leftOut[i] == LeftOut::forbiddenName) {
            leaveOut(hostBlock, found->recordOffsets[i]);
        }
    }
    reportLeftOut(source, found->styles, leftOut);
    return leftOut;
}

// The counters add up to the number of answers; a new LeftOut value needs its own case and counter
// here to keep that true.
LeftOutCounts countLeftOut(std::span<const LeftOut> leftOut) {
    LeftOutCounts counts;
    for (const LeftOut answer : leftOut) {
        switch (answer) {
            case LeftOut::no:
                ++counts.exported;
                break;
            case LeftOut::noName:
                ++counts.noName;
                break;
            case LeftOut::noKind:
                ++counts.noKind;
                break;
            case LeftOut::defaultStyle:
                ++counts.defaultStyle;
                break;
            case LeftOut::forbiddenName:
                ++counts.forbiddenName;
                break;
        }
    }
    return counts;
}

}  // namespace telvo::tool
