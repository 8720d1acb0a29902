// Where each property the host receives goes: the record fields, the table payload fields and the
// extension blocks import sets from it, what export writes back from them, and what the host does
// not receive. The support profile (telvo-css support, docs/support.md) is made from these rows
// with the vocabularies; the names are those of the format description, checked below, and the
// diagnostics tests hold each row to what the import mapping sets for its examples.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "hostformat/format_description.h"

namespace telvo::hostformat::targets {

// Holds a constant table with one row per style property and proves at compile time that it agrees
// with the format description. A row pairs machine-checked targets (field names, block ids) with
// free text for the reader. Two checks run in opposite directions: one goes from each row to the
// format's tables and requires that every target exists, the other goes from each extension kind
// carrying one value back to a row for it. Both walk the same array and are evaluated only in
// static assertions here, so a mismatch stops the build, while the free text is not examined by
// either.
struct PropertyTarget {
    // The row's key, written as in a style sheet. valueBlocksListed compares it with the name of
    // an extension kind, so for a property stored in a value block the spelling must match the
    // format description exactly.
    std::string_view property;
    // Empty where the vocabulary's words are all there is, as for font-weight. Some rows refer to
    // another by name: margin-top says "as margin-left" and height says "as width", so a change to
    // the text of margin-left or width changes what those rows say too.
    std::string_view takes;  // the values and units import reads, besides a vocabulary's words
    // Slots a row leaves out are value-initialised to nullptr. The list-style-type row fills all
    // seven, so there the list ends with the array and not with a nullptr: a loop over it must
    // stop at the array's size as well. An eighth name does not compile until the size is raised.
    std::array<const char*, 7> fields;       // recordFields' names; nullptr ends the list
    // A separate list because the same property can land in either place, depending on the style:
    // background-color names backColor both here and in `fields`, and each is looked up in its own
    // table. Unused slots are nullptr, as above.
    std::array<const char*, 4> tableFields;  // tablePayloadFields' names
    // As 0 means an unused slot, no real block can be listed under id 0: namesKnown would skip it.
    // The rows that use a block name one and leave the second slot 0, such as width with
    // {extblock::width, 0}.
    std::array<std::uint32_t, 2> blocks;     // extension ids; 0 ends the list
    // Free text, where "nothing" and an empty string differ: "nothing" says that export leaves the
    // value out, as for width, while empty defers to the vocabulary, as for font-weight.
    std::string_view exportWrites;           // empty: the words its vocabulary marks written
    // Free text, usually a case, a colon and the code, as in "transparent: value-rejected";
    // several cases are parted by semicolons. Where a value is lost without a code of its own, the
    // text says so, as for auto in the page-break-inside row. Empty when the row has no such case
    // to report.
    std::string_view dropped;                // with the lint code that says so
    // Styles, separated by " | ", whose declarations between them reach every field and block of
    // the row.
    std::string_view example;
};

// The rows do not build their text from this string; they write the same six units out in their
// own sentences, so a unit added here has to be added to them by hand.
inline constexpr std::string_view absoluteUnits = "pt, px, cm, mm, pc, in";

// In the order of the mapping's steps: character, paragraph, list, borders and table cells.
inline constexpr PropertyTarget propertyTargets[] = {
    {"font-family",
     "a family list; the first family, a generic family as its face",
     {"fontNameA", "fontNameW"},
     {},
     {},
     "the face name",
     "the families after the first: families-dropped",
     "font-family: serif"},
    {"font-size",
     "a length in pt, px, cm, mm, pc or in (the field); in em or % (the block)",
     {"fontSize"},
     {},
     {extblock::relativeFontSize},
     "the field, in pt; the block: nothing",
     "0, a number without a unit, another unit or a size keyword: value-ignored",
     "font-size: 12pt | font-size: 1.5em"},
    {"font-weight", "", {"fontWeight"}, {}, {}, "", "", "font-weight: bold"},
    {"font-style", "", {"italic"}, {}, {}, "", "", "font-style: italic"},
    {"text-decoration",
     "words none, underline, line-through; a later word overrides an earlier one",
     {"underline", "strikeout"},
     {},
     {},
     "underline, line-through, or none (a character style that clears them)",
     "other words (overline, blink): term-unused",
     "text-decoration: underline line-through"},
    {"color",
     "a colour: a name, a system colour, #rgb, #rrggbb, rgb()",
     {"textColor"},
     {},
     {},
     "#rrggbb",
     "transparent: value-rejected",
     "color: red"},
    {"background-color",
     "a colour, as color; of a table-like style, into the table payload",
     {"backColor"},
     {"backColor"},
     {},
     "#rrggbb, of the record's field; the table payload's: nothing",
     "transparent: value-rejected",
     "background-color: #ff0 | display: table-cell; background-color: #ff0"},
    {"text-align", "", {"paraFlags"}, {}, {}, "", "", "display: block; text-align: justify"},
    {"page-break-inside",
     "",
     {"paraFlags"},
     {},
     {},
     "",
     "auto: nothing stored, no finding of its own",
     "display: block; page-break-inside: avoid"},
    {"page-break-after",
     "",
     {"paraFlags"},
     {},
     {extblock::pageBreakAfter},
     "",
     "",
     "display: block; page-break-after: avoid"},
    {"page-break-before",
     "",
     {"paraFlags"},
     {},
     {extblock::pageBreakBefore},
     "",
     "",
     "display: block; page-break-before: always"},
    {"widows",
     "an integer; the larger of widows and orphans (each 2 when not given) sets widow "
     "control for 2, 3, or 4 and more lines",
     {"paraFlags"},
     {},
     {},
     "widows and orphans 2, 3 or 4",
     "1 or less, with orphans 1 or less and no break flag: value-ignored",
     "display: block; widows: 3"},
    {"orphans",
     "an integer, as widows",
     {"paraFlags"},
     {},
     {},
     "widows and orphans 2, 3 or 4",
     "1 or less, with widows 1 or less and no break flag: value-ignored",
     "display: block; orphans: 4"},
    {"line-height",
     "normal; a length in em, %, pt, px, cm, mm, pc or in",
     {"lineSpacing"},
     {},
     {},
     "pt (an exact height) or %",
     "a number without a unit: value-rejected",
     "display: block; line-height: 1.5em"},
    {"text-indent",
     "a length in pt, px, cm, mm, pc or in (the field); in em or % (the block)",
     {"firstIndent"},
     {},
     {extblock::relativeIndent},
     "the field in pt, unless the style is named body or is a list; the block: nothing",
     "a number without a unit: value-rejected; of a table-like style: property-not-mapped",
     "display: block; text-indent: 1cm | display: block; text-indent: 2em"},
    {"margin-left",
     "a length in pt, px, cm, mm, pc or in; the style's last margin-left counts",
     {"leftIndent"},
     {},
     {extblock::marginLeft},
     "margin, in pt, unless the style is named body; the block: nothing",
     "a last declaration in em or %: value-ignored",
     "display: block; margin-left: 1in"},
    {"margin-top",
     "as margin-left",
     {"spaceBefore"},
     {},
     {extblock::marginTop},
     "margin, in pt, unless the style is named body; the block: nothing",
     "a last declaration in em or %: value-ignored",
     "display: block; margin-top: 1in"},
    {"margin-right",
     "as margin-left",
     {"rightIndent"},
     {},
     {extblock::marginRight},
     "margin, in pt, unless the style is named body; the block: nothing",
     "a last declaration in em or %: value-ignored",
     "display: block; margin-right: 1in"},
    {"margin-bottom",
     "as margin-left",
     {"spaceAfter"},
     {},
     {extblock::marginBottom},
     "margin, in pt, unless the style is named body; the block: nothing",
     "a last declaration in em or %: value-ignored",
     "display: block; margin-bottom: 1in"},
    {"width",
     "a length in pt, px, cm, mm, pc, in, em or %",
     {},
     {},
     {extblock::width},
     "nothing",
     "a negative length: value-ignored",
     "display: block; width: 50%"},
    {"height",
     "a length, as width",
     {},
     {},
     {extblock::height},
     "nothing",
     "auto, a negative length: value-ignored",
     "display: block; height: 2in"},
    {"top",
     "a length, as width",
     {},
     {},
     {extblock::offsetTop},
     "nothing",
     "a negative length: value-ignored",
     "display: block; top: 1in"},
    {"left",
     "a length, as width",
     {},
     {},
     {extblock::offsetLeft},
     "nothing",
     "a negative length: value-ignored",
     "display: block; left: 1in"},
    {"right",
     "a length, as width",
     {},
     {},
     {extblock::offsetRight},
     "nothing",
     "a negative length: value-ignored",
     "display: block; right: 1in"},
    {"bottom",
     "a length, as width",
     {},
     {},
     {extblock::offsetBottom},
     "nothing",
     "a negative length: value-ignored",
     "display: block; bottom: 1in"},
    {"list-style-type",
     "",
     {"listKind", "bulletChar", "listWord1", "listByte1", "listWord3", "listWord5", "listWord6"},
     {},
     {},
     "",
     "",
     "display: list-item; list-style-type: disc | display: list-item; list-style-type: decimal"},
    {"list-style-position",
     "",
     {},
     {},
     {},
     "inside or outside, of a list, by the sign of firstIndent",
     "every value: property-not-mapped",
     ""},
    {"border-left-style",
     "a border style; with the other border longhands, the record's borders of a paragraph "
     "style, the table payload's widths of a table-like one",
     {"borderFlags", "borderWidth"},
     {"borderWidths"},
     {},
     "border-color black, border-style solid or double, border-width in px, padding in pt of "
     "borderDistance",
     "hidden: value-ignored",
     "display: block; border-left-style: solid; border-left-width: 2px | border-left-style: solid; "
     "border-left-width: 2px"},
    {"border-top-style",
     "as border-left-style",
     {"borderFlags", "borderWidth"},
     {"borderWidths"},
     {},
     "border-color black, border-style solid or double, border-width in px, padding in pt of "
     "borderDistance",
     "hidden: value-ignored",
     "display: block; border-top-style: solid; border-top-width: 2px | border-top-style: solid; "
     "border-top-width: 2px"},
    {"border-right-style",
     "as border-left-style",
     {"borderFlags", "borderWidth"},
     {"borderWidths"},
     {},
     "border-color black, border-style solid or double, border-width in px, padding in pt of "
     "borderDistance",
     "hidden: value-ignored",
     "display: block; border-right-style: solid; border-right-width: 2px | border-right-style: "
     "solid; border-right-width: 2px"},
    {"border-bottom-style",
     "as border-left-style",
     {"borderFlags", "borderWidth"},
     {"borderWidths"},
     {},
     "border-color black, border-style solid or double, border-width in px, padding in pt of "
     "borderDistance",
     "hidden: value-ignored",
     "display: block; border-bottom-style: solid; border-bottom-width: 2px | border-bottom-style: "
     "solid; border-bottom-width: 2px"},
    {"border-left-width",
     "a length in pt, px, cm, mm, pc or in; thin, medium, thick",
     {"borderFlags", "borderWidth"},
     {"borderWidths"},
     {},
     "border-width, in px",
     "a width in em or %: width 0, no line",
     "display: block; border-left-style: solid; border-left-width: 2px | border-left-style: solid; "
     "border-left-width: 2px"},
    {"border-top-width",
     "as border-left-width",
     {"borderFlags", "borderWidth"},
     {"borderWidths"},
     {},
     "border-width, in px",
     "a width in em or %: width 0, no line",
     "display: block; border-top-style: solid; border-top-width: 2px | border-top-style: solid; "
     "border-top-width: 2px"},
    {"border-right-width",
     "as border-left-width",
     {"borderFlags", "borderWidth"},
     {"borderWidths"},
     {},
     "border-width, in px",
     "a width in em or %: width 0, no line",
     "display: block; border-right-style: solid; border-right-width: 2px | border-right-style: "
     "solid; border-right-width: 2px"},
    {"border-bottom-width",
     "as border-left-width",
     {"borderFlags", "borderWidth"},
     {"borderWidths"},
     {},
     "border-width, in px",
     "a width in em or %: width 0, no line",
     "display: block; border-bottom-style: solid; border-bottom-width: 2px | border-bottom-style: "
     "solid; border-bottom-width: 2px"},
    {"border-left-color",
     "a colour, as color; only a table-like style's payload takes it",
     {},
     {"borderColors"},
     {},
     "border-color black with the borders: the colour is not kept",
     "of a style that is not table-like: value-ignored",
     "border-left-color: red; border-left-width: 1px"},
    {"border-top-color",
     "as border-left-color",
     {},
     {"borderColors"},
     {},
     "border-color black with the borders: the colour is not kept",
     "of a style that is not table-like: value-ignored",
     "border-top-color: red; border-top-width: 1px"},
    {"border-right-color",
     "as border-left-color",
     {},
     {"borderColors"},
     {},
     "border-color black with the borders: the colour is not kept",
     "of a style that is not table-like: value-ignored",
     "border-right-color: red; border-right-width: 1px"},
    {"border-bottom-color",
     "as border-left-color",
     {},
     {"borderColors"},
     {},
     "border-color black with the borders: the colour is not kept",
     "of a style that is not table-like: value-ignored",
     "border-bottom-color: red; border-bottom-width: 1px"},
    {"padding-left",
     "a length in pt, px, cm, mm, pc or in; only a table-like style's payload takes it",
     {},
     {"paddings"},
     {},
     "nothing",
     "of a style that is not table-like: property-not-mapped; a unit other than pt, px, cm, mm, pc "
     "or in: nothing stored, no finding of its own",
     "padding-left: 5pt"},
    {"padding-top",
     "as padding-left",
     {},
     {"paddings"},
     {},
     "nothing",
     "of a style that is not table-like: property-not-mapped; a unit other than pt, px, cm, mm, pc "
     "or in: nothing stored, no finding of its own",
     "padding-top: 5pt"},
    {"padding-right",
     "as padding-left",
     {},
     {"paddings"},
     {},
     "nothing",
     "of a style that is not table-like: property-not-mapped; a unit other than pt, px, cm, mm, pc "
     "or in: nothing stored, no finding of its own",
     "padding-right: 5pt"},
    {"padding-bottom",
     "as padding-left",
     {},
     {"paddings"},
     {},
     "nothing",
     "of a style that is not table-like: property-not-mapped; a unit other than pt, px, cm, mm, pc "
     "or in: nothing stored, no finding of its own",
     "padding-bottom: 5pt"},
    {"vertical-align",
     "",
     {},
     {"verticalAlign"},
     {},
     "",
     "of a style that is not table-like: property-not-mapped; baseline, sub, super, text-top, "
     "text-bottom: nothing stored, no finding of its own",
     "vertical-align: middle"},
};

namespace detail {
// Looks a name up among the record's fields by its characters, not by its address. The caller must
// rule out nullptr first, because the string_view parameter is built from a C string whose length
// has to be read.
constexpr bool known(std::string_view name) {
    // A linear search is enough, since it runs in the compiler. An empty table gives false, so
    // every name would then count as unknown.
    return std::ranges::any_of(format::recordFields,
                               [&](const format::RecordField& f) { return f.name == name; });
}
// The same lookup among the table payload's fields. It is kept apart from known() so that a name
// belonging to only one of the two places cannot pass in the other's list.
constexpr bool knownPayload(std::string_view name) {
    return std::ranges::any_of(format::tablePayloadFields,
                               [&](const format::TablePayloadField& f) { return f.name == name; });
}
// Blocks are matched by number, whatever the shape of the kind, so a row may also point at a block
// that holds something other than a single value.
constexpr bool knownBlock(std::uint32_t id) {
    return std::ranges::any_of(format::extensionKinds,
                               [&](const format::ExtensionKind& k) { return k.id == id; });
}

// Goes from the rows to the format and stops at the first target that is not described. It proves
// that a name exists, not that it is the right one: leftIndent in the margin-right row would pass
// here as well.
constexpr bool namesKnown() {
    for (const PropertyTarget& target : propertyTargets) {
        // Visits all seven slots and passes over empty ones instead of stopping at the first. For
        // font-size that is one lookup, "fontSize", and six skips; a name placed after a gap would
        // still be checked.
        for (const char* field : target.fields) {
            // The null test has to come first: && then keeps known() from being called with
            // nullptr, which cannot be turned into a string_view and would make the constant
            // evaluation itself fail.
            if (field != nullptr && !known(field)) {
                return false;
            }
        }
        // Checked against the payload's table, so the borderWidths of a border row is looked up
        // there while its borderWidth goes to the record's fields.
        for (const char* field : target.tableFields) {
            if (field != nullptr && !knownPayload(field)) {
                return false;
            }
        }
        for (const std::uint32_t id : target.blocks) {
            // 0 is the filler of unused slots, not an id to look up; without this test a row with
            // fewer than two blocks would depend on the format describing a kind 0.
            if (id != 0 && !knownBlock(id)) {
                return false;
            }
        }
    }
    // Reached only when every filled slot of every row was found.
    return true;
}

// The opposite direction to namesKnown: it starts from the format, so a value kind added there
// without a row here is noticed, which a walk over the rows alone could not show.
constexpr bool valueBlocksListed() {
    for (const format::ExtensionKind& kind : format::extensionKinds) {
        // Kinds of another shape start out as listed and so pass without a row; only a kind with
        // the shape `value` starts as false and has to be found below.
        bool listed = kind.shape != format::Shape::value;
        for (const PropertyTarget& target : propertyTargets) {
            for (const std::uint32_t id : target.blocks) {
                // Name and id must agree within one row. If the width kind's id stood only in the
                // height row, it would not count for width. The result is accumulated with ||, so
                // a later row that does not match cannot undo an earlier match.
                listed = listed || (target.property == kind.name && id == kind.id);
            }
        }
        // Decided per kind, after all rows were seen; one kind without its row is enough to fail
        // the whole check.
        if (!listed) {
            return false;
        }
    }
    return true;
}
}  // namespace detail

// Also fires when a field or block is renamed or removed in the format description while a row
// still uses the old one. The message does not tell which row it was, so compare the names last
// changed on either side.
static_assert(detail::namesKnown(), "a row names a field or block the format does not describe");
// Every extension block that carries one value has its property's row.
static_assert(detail::valueBlocksListed(), "a value block's property has no row");

}  // namespace telvo::hostformat::targets
