/*
 * Pins down what each shorthand leaves in the declaration list: which longhands, with which text,
 * and in which order. Each test is a table of rows that expectRows runs through expand, once with
 * the list on the heap and once in an arena, expecting the same result. Order and repeats matter,
 * because the list keeps every stored declaration instead of merging them. An empty expectation
 * means that the shorthand stored nothing.
 */
#include <gtest/gtest.h>

#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

#include "css/model_arena.h"
#include "css/properties.h"
#include "expand/declaration_intake.h"

namespace telvo::expand {
namespace {

using Stored = std::vector<std::string>;

// One declaration of a block and the declarations it leaves in the list, as "name: value".
struct Row {
    std::string_view name;
    std::string_view value;
    Stored expected;
};

// In an arena, unobserved, the declarations are made the way a parse makes them.
Stored expand(std::string_view name, std::string_view value, css::ModelArena* arena = nullptr) {
    // A null arena leaves the list with the new/delete resource alone.
    css::DeclarationList list(arena, std::pmr::new_delete_resource());
    addDeclaration(list, name, value);
    // Copied into strings of their own, since the list ends with this function and the caller's
    // arena soon after.
    Stored result;
    for (const auto& declaration : list) {
        result.push_back(std::string(css::propertyName(declaration->propertyId())) + ": " +
                         std::string(declaration->value()));
    }
    return result;
}

// The trace puts the row's name and value into a failure message, which would otherwise show this
// function's line and not say which row failed.
void expectRows(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + ": " + std::string(row.value));
        EXPECT_EQ(expand(row.name, row.value), row.expected);
        // A fresh arena for each row, declared here so that it outlives the list expand builds in
        // it.
        css::ModelArena arena;
        EXPECT_EQ(expand(row.name, row.value, &arena), row.expected) << "in an arena";
    }
}

// One or two values store top, bottom, right, left; three store top, right, left, bottom; four go
// clockwise from the top. Five store nothing at all. Enclosing quotes are dropped before the
// split, and a run of spaces between values separates them once.
TEST(BoxSides, OrderOfStoringDependsOnTheCount) {
    expectRows({
        {"padding",
         "10%",
         {"padding-top: 10%", "padding-bottom: 10%", "padding-right: 10%", "padding-left: 10%"}},
        {"margin",
         "1px 2px",
         {"margin-top: 1px", "margin-bottom: 1px", "margin-right: 2px", "margin-left: 2px"}},
        {"margin",
         "1px 2px 3px",
         {"margin-top: 1px", "margin-right: 2px", "margin-left: 2px", "margin-bottom: 3px"}},
        {"margin",
         "1px 2px 3px 4px",
         {"margin-top: 1px", "margin-right: 2px", "margin-bottom: 3px", "margin-left: 4px"}},
        {"margin", "1px 2px 3px 4px 5px", {}},
        {"margin",
         "'1px  2px'",
         {"margin-top: 1px", "margin-bottom: 1px", "margin-right: 2px", "margin-left: 2px"}},
    });
}

// A rejected item costs only the sides it would have filled: in "1px 0 1px 2px" the 0 belongs to
// the right side, and the other three are stored. The word "important" is just another item that
// fails. In "' 1px'" the space after the quote yields an empty first item, so 1px is the second
// and reaches right and left only.
TEST(BoxSides, EachSideIsValidatedAlone) {
    expectRows({
        {"margin", "0", {}},
        // Equal items, judged and stored alike.
        {"margin", "1px 0 1px 2px", {"margin-top: 1px", "margin-bottom: 1px", "margin-left: 2px"}},
        {"padding",
         "3PX 3PX 3PX 3PX",
         {"padding-top: 3PX", "padding-right: 3PX", "padding-bottom: 3PX", "padding-left: 3PX"}},
        {"margin", "0 0 0", {}},
        {"margin", "1px auto", {"margin-top: 1px", "margin-bottom: 1px"}},
        {"margin", "1px important", {"margin-top: 1px", "margin-bottom: 1px"}},
        {"margin", "' 1px'", {"margin-right: 1px", "margin-left: 1px"}},
        {"border-width",
         "thin 2px",
         {"border-top-width: thin", "border-bottom-width: thin", "border-right-width: 2px",
          "border-left-width: 2px"}},
        {"border-style",
         "solid dashed dotted double",
         {"border-top-style: solid", "border-right-style: dashed", "border-bottom-style: dotted",
          "border-left-style: double"}},
        {"border-style", "solid wavy", {"border-top-style: solid", "border-bottom-style: solid"}},
        {"border-color",
         "Red #00f",
         {"border-top-color: Red", "border-bottom-color: Red", "border-right-color: #00f",
          "border-left-color: #00f"}},
    });
}

// Widths are stored first, then styles, then colours, wherever the terms stood: "red 1px 2px 3px
// solid" ends with its colours. Each list follows the box-side order for its own length, here
// three widths but one style and one colour. A list of five is dropped whole without harm to the
// others, as "1px 2px 3px 4px thick Solid" still stores its style.
TEST(Border, TermsAreSortedIntoThreeListsEachDistributedByItsLength) {
    // Width keywords are stored as lengths: thin as 2px, medium as 4px, thick as 6px. Colour names
    // are lower-cased, while hash colours and style words keep their case. An upper-case 1PX is no
    // width here, although margin and padding accept the unit that way. Terms are split at spaces
    // even inside brackets, so "rgb(1, 2, 3) #ABC" yields the two colours "rgb(1," and "#ABC".
    expectRows({
        {"border",
         "1px solid",
         {"border-top-width: 1px", "border-bottom-width: 1px", "border-right-width: 1px",
          "border-left-width: 1px", "border-top-style: solid", "border-bottom-style: solid",
          "border-right-style: solid", "border-left-style: solid"}},
        {"border",
         "thin dashed Red",
         {"border-top-width: 2px", "border-bottom-width: 2px", "border-right-width: 2px",
          "border-left-width: 2px", "border-top-style: dashed", "border-bottom-style: dashed",
          "border-right-style: dashed", "border-left-style: dashed", "border-top-color: red",
          "border-bottom-color: red", "border-right-color: red", "border-left-color: red"}},
        {"border",
         "MEDIUM",
         {"border-top-width: 4px", "border-bottom-width: 4px", "border-right-width: 4px",
          "border-left-width: 4px"}},
        {"border",
         "none",
         {"border-top-style: none", "border-bottom-style: none", "border-right-style: none",
          "border-left-style: none"}},
        {"border",
         "red 1px 2px 3px solid",
         {"border-top-width: 1px", "border-right-width: 2px", "border-left-width: 2px",
          "border-bottom-width: 3px", "border-top-style: solid", "border-bottom-style: solid",
          "border-right-style: solid", "border-left-style: solid", "border-top-color: red",
          "border-bottom-color: red", "border-right-color: red", "border-left-color: red"}},
        {"border",
         "1px 2px 3px 4px thick Solid",
         {"border-top-style: Solid", "border-bottom-style: Solid", "border-right-style: Solid",
          "border-left-style: Solid"}},
        {"border",
         "1PX solid wavy",
         {"border-top-style: solid", "border-bottom-style: solid", "border-right-style: solid",
          "border-left-style: solid"}},
        {"border",
         "rgb(1, 2, 3) #ABC",
         {"border-top-color: rgb(1,", "border-bottom-color: rgb(1,", "border-right-color: #ABC",
          "border-left-color: #ABC"}},
        // Each of four colour names keeps its own lower-cased text.
        {"border",
         "Red BLUE Green\t navy",
         {"border-top-color: red", "border-right-color: blue", "border-bottom-color: green",
          "border-left-color: navy"}},
        {"border", "red blue green navy Black", {}},
        // A tab is no separator: the width keyword is judged without it, the style keyword
        // with it.
        {"border",
         "Thin\t solid\t",
         {"border-top-width: 2px", "border-bottom-width: 2px", "border-right-width: 2px",
          "border-left-width: 2px"}},
    });
}

// Unlike border, nothing is collected first: declarations follow the order of the terms, and a
// second width is stored after the first instead of being paired with another side. Terms that fit
// nothing, such as wavy or 1PX, are passed over.
TEST(BorderSide, EveryUsableTermStoresAtOnce) {
    expectRows({
        {"border-top",
         "thick double #ABC",
         {"border-top-width: 6px", "border-top-style: double", "border-top-color: #ABC"}},
        {"border-left", "1px 2px", {"border-left-width: 1px", "border-left-width: 2px"}},
        {"border-right", "wavy", {}},
        {"border-bottom",
         "Navy Thin none 1PX",
         {"border-bottom-color: navy", "border-bottom-width: 2px", "border-bottom-style: none"}},
        // medium is a width keyword before it could be anything else.
        {"border-right", "medium", {"border-right-width: 4px"}},
    });
}

// Each word is judged without regard to its place, so a family may come before the size. The word
// normal is taken as a font-style each time, and two of them store two declarations. A bare number
// is a weight if it is one of the weights, like 400, and otherwise a size, like 12 or 450.
// Keywords are stored in lower case, and 12PT becomes 12pt.
TEST(Font, WordsAreClassifiedOneByOneInAnyOrder) {
    expectRows({
        {"font",
         "italic small-caps bold 12pt/14pt Arial, sans-serif",
         {"font-style: italic", "font-variant: small-caps", "font-weight: bold", "font-size: 12pt",
          "line-height: 14pt", "font-family: Arial"}},
        {"font", "Bold 12PT Arial", {"font-weight: bold", "font-size: 12pt", "font-family: Arial"}},
        {"font",
         "Arial 12pt OBLIQUE",
         {"font-family: Arial", "font-size: 12pt", "font-style: oblique"}},
        {"font",
         "normal normal 12pt Arial",
         {"font-style: normal", "font-style: normal", "font-size: 12pt", "font-family: Arial"}},
        {"font", "12 Arial", {"font-size: 12", "font-family: Arial"}},
        {"font", "400 Arial", {"font-weight: 400", "font-family: Arial"}},
        {"font", "450 Arial", {"font-size: 450", "font-family: Arial"}},
        {"font",
         "bold  12pt   Arial  ",
         {"font-weight: bold", "font-size: 12pt", "font-family: Arial"}},
    });
}

// The two halves are judged apart: "12px/1.5" keeps its size though the unitless line height is
// not stored, and "12pt/" has no height to store. A bare 12 is a size as a word alone but not
// before a slash, so "12/14px" becomes the family as a whole and Arial, the second unknown word,
// is ignored.
TEST(Font, SizeAndLineHeightSplitAtTheFirstSlash) {
    expectRows({
        {"font", "12px/1.5 Arial", {"font-size: 12px", "font-family: Arial"}},
        {"font", "12pt/Normal", {"font-size: 12pt", "line-height: normal"}},
        {"font", "12pt/", {"font-size: 12pt"}},
        {"font", "12/14px Arial", {"font-family: 12/14px"}},
    });
}

// No size keyword is recognised, so "large" takes the family's place and Arial is lost. A quoted
// family is read up to its closing quote, yet the scan still goes on word by word, which is how
// 'My Bold Font' also stores a bold weight. With no closing quote the name runs to the end or to
// the first comma.
TEST(Font, OnlyTheFirstUnknownWordStartsTheFamily) {
    expectRows({
        {"font", "large Arial", {"font-family: large"}},
        {"font", "menu", {"font-family: menu"}},
        {"font", "bold italic", {"font-weight: bold", "font-style: italic"}},
        {"font",
         "bold 12pt 'Times New Roman', serif",
         {"font-weight: bold", "font-size: 12pt", "font-family: Times New Roman"}},
        // Words inside a quoted name are classified like any other.
        {"font",
         "'My Bold Font' 10pt",
         {"font-family: My Bold Font", "font-weight: bold", "font-size: 10pt"}},
        {"font", "\"Arial Black\" 'x' 10pt", {"font-family: Arial Black", "font-size: 10pt"}},
        {"font", "10pt 'Open Face", {"font-size: 10pt", "font-family: Open Face"}},
        {"font", "10pt 'Open, Face", {"font-size: 10pt", "font-family: Open"}},
    });
}

// A comma inside quotes belongs to the name, and without a closing quote the name runs to the end,
// unlike in the font shorthand. Spaces around the name are trimmed inside the quotes too. If the
// first family is empty nothing is stored, even when another follows, as in ",Arial".
TEST(FontFamily, FirstFamilyOnly) {
    expectRows({
        {"font-family", "Arial, Helvetica, sans-serif", {"font-family: Arial"}},
        {"font-family", "Times New Roman", {"font-family: Times New Roman"}},
        {"font-family", "\"Courier New\"", {"font-family: Courier New"}},
        {"font-family", "' Courier, New ', serif", {"font-family: Courier, New"}},
        {"font-family", "\"Unclosed, Name", {"font-family: Unclosed, Name"}},
        {"font-family", "Arial important", {"font-family: Arial important"}},
        {"font-family", "Arial  ,serif", {"font-family: Arial"}},
        {"font-family", ",Arial", {}},
        {"font-family", "   ", {}},
        {"font-family", "''", {}},
    });
}

// Each recognised term is stored in turn, so "disc circle" leaves two types. Matching is
// case-sensitive, which is why "Disc" stores nothing, and the image, none and the unlisted types
// are skipped without affecting the terms around them.
TEST(ListStyle, MarkerTypeAndPositionTermsAsWritten) {
    expectRows({
        {"list-style", "square inside", {"list-style-type: square", "list-style-position: inside"}},
        {"list-style", "url(dot.png) circle", {"list-style-type: circle"}},
        {"list-style", "disc circle", {"list-style-type: disc", "list-style-type: circle"}},
        {"list-style",
         "outside lower-roman georgian",
         {"list-style-position: outside", "list-style-type: lower-roman",
          "list-style-type: georgian"}},
        {"list-style", "none", {}},
        {"list-style", "Disc", {}},
        {"list-style", "hebrew hiragana", {}},
    });
}

// Terms that are no colour are passed over until one fits: the four-digit "#abcd" is skipped and
// the rgb() after it is taken. That rgb() is one term because it contains no spaces. Names are
// lower-cased and hash colours kept as written; transparent does not count as a colour.
TEST(Background, FirstColourTermOnly) {
    expectRows({
        {"background", "url(back.png) no-repeat #FFF", {"background-color: #FFF"}},
        {"background", "White url(a.png)", {"background-color: white"}},
        {"background", "red blue", {"background-color: red"}},
        {"background", "#abcd rgb(0,0,0)", {"background-color: rgb(0,0,0)"}},
        {"background", "transparent", {}},
        {"background", "none", {}},
    });
}

// The known words are joined into a single declaration, with repeats kept and none treated like
// the others, so it cancels nothing. Unknown words, overline among them, are left out, and if no
// word remains nothing is stored. Matching is case-sensitive.
TEST(TextDecoration, KnownWordsKeptInTheirOrder) {
    expectRows({
        {"text-decoration",
         "underline overline line-through",
         {"text-decoration: underline line-through"}},
        {"text-decoration", "underline underline", {"text-decoration: underline underline"}},
        {"text-decoration", "none underline", {"text-decoration: none underline"}},
        {"text-decoration", "none", {"text-decoration: none"}},
        {"text-decoration", "blink", {}},
        {"text-decoration", "Underline", {}},
    });
}

}  // namespace
}  // namespace telvo::expand
