#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <memory_resource>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "css/char_class.h"
#include "css/declaration_block.h"
#include "css/model_factory.h"
#include "css/parse_observer.h"
#include "css/parse_style_sheet.h"
#include "css/properties.h"
#include "css/selector_parser.h"
#include "css/selectors.h"
#include "css/stylesheet.h"
#include "quiet_parse_observer.h"

namespace telvo::css {
namespace {

using Pair = std::pair<std::string, std::string>;
using Pairs = std::vector<Pair>;

// Every pair the grammar hands over, in order; one log per thread. The thread-local slot is a
// plain pointer because thread-local objects with destructors are not torn down reliably by
// every Windows thread runtime.
Pairs mainThreadLog;
// A new thread starts out pointing at the one shared mainThreadLog, not at a log of its own.
// Worker threads may therefore reach the intake only through parse(), which redirects the pointer
// first; blockPairs() on two threads would race on the same vector.
thread_local Pairs* currentLog = &mainThreadLog;
Pairs& handedOver() {
    return *currentLog;
}

// Logs the pair and stores it as one declaration, unknown names under id 0.
void recordingIntake(DeclarationList& list, std::string_view name, std::string_view value,
                     ParseObserver*) {
    // The views are copied into strings, since the log is read after the parser has returned and
    // the buffers behind the views may be reused by then.
    handedOver().emplace_back(name, value);
    // One declaration is appended for each logged pair, known name or not, which is what lets
    // blockPairs() demand equal sizes for the list and the log.
    list.append(ModelFactory::instance().newDeclaration(propertyIdOf(name), value));
}

// One line a rule: the selector names, each in brackets, then "{", the declarations as
// id=value, each followed by ";", and "}".
std::string describe(const Stylesheet& sheet) {
    // The brackets make odd selectors visible: a rule without selectors starts with a bare "{",
    // one with an empty name with "[]{", and one named by a single space with "[ ]{".
    std::string out;
    for (const auto& rule : sheet.rules()) {
        for (const auto& selector : rule->selectors()) {
            out += '[';
            out += selector->name();
            out += ']';
        }
        out += "{";
        for (const auto& decl : rule->declarations()) {
            out += std::to_string(decl->propertyId()) + "=" + std::string(decl->value()) + ";";
        }
        out += "}\n";
    }
    return out;
}

// Owns all its text, so it stays valid after the sheet is gone and can be compared with a result
// made on another thread.
struct Parsed {
    int result;
    std::string rules;
    Pairs pairs;
};

Parsed parse(std::string_view text) {
    Pairs log;
    // The log is swapped rather than cleared, so pairs gathered earlier on this thread survive the
    // call and each Parsed holds the pairs of its own text alone.
    Pairs* const previous = std::exchange(currentLog, &log);
    Stylesheet sheet;
    const int result = parseStyleSheet(text, sheet, recordingIntake);
    // Has to come before the return, which moves the log away and ends its life; otherwise the
    // thread would keep a pointer to a dead local.
    currentLog = previous;
    return {result, describe(sheet), std::move(log)};
}

// The text must not be empty: parseDeclarationBlock gives null for that, and the size check below
// dereferences the list. The log is returned by value, so a later call that clears it leaves
// earlier results intact.
Pairs blockPairs(std::string_view blockText) {
    handedOver().clear();
    std::string scratch;
    const auto list = parseDeclarationBlock(blockText, recordingIntake, scratch);
    EXPECT_NE(list, nullptr);
    EXPECT_EQ(list->size(), handedOver().size());
    return handedOver();
}

struct BlockCase {
    const char* block;
    Pairs pairs;
};

// The plain tests below share this suite name. The instantiation prefix keeps the parameterized
// ones apart, as Blocks/DeclarationBlock.
class DeclarationBlock : public testing::TestWithParam<BlockCase> {};

TEST_P(DeclarationBlock, HandsOverThesePairs) {
    EXPECT_EQ(blockPairs(GetParam().block), GetParam().pairs) << GetParam().block;
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, DeclarationBlock,
    testing::Values(
        BlockCase{"color: red; font-size : 12pt ; ", {{"color", "red"}, {"font-size", "12pt "}}},
        // Both texts keep their case; the space before "}" stays in the last value.
        BlockCase{"COLOR: Red; ", {{"COLOR", "Red"}}},
        BlockCase{"COLOR: Red ", {{"COLOR", "Red "}}}, BlockCase{"a:b", {{"a", "b"}}},
        // Leading spaces of a value go, inner and trailing ones stay one for one.
        BlockCase{"a:   b  c  ", {{"a", "b  c  "}}},
        BlockCase{"font-family: 'Times New Roman', serif; ",
                  {{"font-family", "'Times New Roman', serif"}}},
        BlockCase{"margin: 0 !important; ", {{"margin", "0 important"}}},
        BlockCase{"a: 0!important", {{"a", "0important"}}},
        BlockCase{"a: 0 !important\t \n", {{"a", "0 important   "}}},
        BlockCase{"a: 0 !importantly; b: 1 !importan",
                  {{"a", "0 importantly"}, {"b", "1 importan"}}},
        BlockCase{"a: 0 !IMPORTANT !important", {{"a", "0 IMPORTANT important"}}},
        BlockCase{"a: !important; b: c", {{"a", "important"}, {"b", "c"}}},
        BlockCase{"background: url(c:/img/y.png); ", {{"background", "url(c/img/y.png)"}}},
        BlockCase{"*zoom: 1", {{"*zoom", "1"}}},
        BlockCase{"x: #a.b-c(d),\"e'%/f", {{"x", "#a.b-c(d),\"e'%/f"}}},
        BlockCase{"x: a_b+c=d@e*f{g}h\\i:j", {{"x", "abcdefghij"}}},
        BlockCase{"font: caf\xE9 \xC0x", {{"font", "caf x"}}},
        // Spaces and other characters in a name are dropped, joining it up.
        BlockCase{"fo nt_\xE9: x", {{"font", "x"}}}, BlockCase{"font size: x", {{"fontsize", "x"}}},
        // A ";" inside quotes still ends the declaration.
        BlockCase{"content: \"a;b\"; c: d", {{"content", "\"a"}, {"c", "d"}}},
        // Incomplete declarations hand over nothing, and their text does not carry over.
        BlockCase{"color red ", {}}, BlockCase{"x", {}}, BlockCase{":b; c:d", {{"c", "d"}}},
        BlockCase{"a:; b: c", {{"b", "c"}}}, BlockCase{"a: !; b: c", {{"b", "c"}}},
        BlockCase{"a b; c: d", {{"c", "d"}}}, BlockCase{";;;", {}}));

// The block grammar a character at a time: a name keeps its name characters up to ":" or ";",
// a value its value characters and its spaces, as SP and none first, up to ";".
Pairs modelBlockPairs(std::string_view block) {
    Pairs pairs;
    std::size_t i = 0;
    while (i < block.size()) {
        std::string name;
        char c = '\0';
        // The character is read and the index advanced before the test, so the delimiter is
        // already consumed when the loop ends and c still tells which one it was.
        while (i < block.size() && (c = block[i++]) != ':' && c != ';') {
            if (hasClass(c, charClass::nameChar)) {
                name += c;
            }
        }
        // Reached with ";" or at the end of the text. In both cases there is no value, and the
        // name is thrown away instead of being joined to the next one.
        if (c != ':') {
            continue;
        }
        std::string value;
        while (i < block.size() && (c = block[i++]) != ';') {
            // A space counts only once something has been kept, so dropped characters do not end
            // the leading run: "a: ! b" gives "b", not " b". A tab that is kept becomes a plain
            // space.
            if (hasClass(c, charClass::valueChar) || (isSpace(c) && !value.empty())) {
                value += isSpace(c) ? ' ' : c;
            }
        }
        // Both halves are needed: ":b" fails for its empty name, "a:;" and "a: !" for their empty
        // values.
        if (!name.empty() && !value.empty()) {
            pairs.emplace_back(name, value);
        }
    }
    return pairs;
}

// A block of 1 to 24 characters drawn from `alphabet`.
std::string randomBlock(std::string_view alphabet, std::mt19937& random) {
    // The added 1 keeps the block from being empty, which blockPairs() relies on.
    std::string block(random() % 24 + 1, ' ');
    for (char& c : block) {
        c = alphabet[random() % alphabet.size()];
    }
    return block;
}

TEST(DeclarationBlock, MatchesTheCharacterModelOnRandomBlocks) {
    constexpr std::string_view alphabet = "ab-*: ;\t!_#.(),%/";
    // The seed is fixed and the sequence of mt19937 is set by the standard, so a failing block
    // turns up again in the same round of the next run.
    std::mt19937 random(17);
    for (int round = 0; round < 20000; ++round) {
        const std::string block = randomBlock(alphabet, random);
        EXPECT_EQ(blockPairs(block), modelBlockPairs(block)) << '"' << block << '"';
    }
}

// Left in the block, control characters are dropped where they stand: the pairs are those of the
// block without them.
TEST(DeclarationBlock, ControlsLeftInGiveThePairsOfTheBlockWithoutThem) {
    constexpr std::string_view alphabet = "ab-*: ;\t\n\r\x01!_#.(),%/";
    std::mt19937 random(23);
    for (int round = 0; round < 20000; ++round) {
        const std::string block = randomBlock(alphabet, random);
        std::string removed = block;
        std::erase_if(removed, [](char c) { return isControl(c); });
        // This test calls appendDeclarations directly, so it has to empty the log itself. Without
        // that, pairs of the previous round would be counted again.
        handedOver().clear();
        std::string scratch;
        const auto list = ModelFactory::instance().newList<Declaration>();
        appendDeclarations(block, recordingIntake, scratch, *list, nullptr, BlockControls::leftIn);
        // A copy, because blockPairs() below clears and refills the same log before the two
        // results are compared.
        const Pairs left = handedOver();
        // A block made up of controls alone shrinks to nothing. It must not reach blockPairs(),
        // which needs text, so the expected pairs are written as an empty list.
        EXPECT_EQ(left, removed.empty() ? Pairs{} : blockPairs(removed)) << '"' << block << '"';
    }
}

// Unobserved, the intake by id takes its own pass over a block: it must hand over the pairs the
// intake by name receives whose names the table knows, in order, in either form of the text.
TEST(DeclarationBlock, ByIdHandsOverTheKnownPairsOfTheGrammarByName) {
    constexpr std::array<std::string_view, 22> pieces = {
        "color", "COLOR", "margin", "col or", "--x", "-moz-y", "*zoom", "foo",
        "9a",    ":",     ";",      ";",      " ",   "\t",     "\n",    "\r\n",
        "!",     "red",   "0 1px",  "a(b)",   "_",   "\x01"};
    const PropertyIntake byId = [](DeclarationList& list, PropertyId id, std::string_view value,
                                   ParseObserver*) {
        list.append(ModelFactory::instance().newDeclaration(id, value));
    };
    std::mt19937 random(29);
    for (int round = 0; round < 20000; ++round) {
        std::string block;
        for (std::size_t count = random() % 12 + 1; count != 0; --count) {
            block += pieces[random() % pieces.size()];
        }
        for (const BlockControls controls : {BlockControls::removed, BlockControls::leftIn}) {
            std::string scratch;
            handedOver().clear();
            const auto byName = ModelFactory::instance().newList<Declaration>();
            appendDeclarations(block, recordingIntake, scratch, *byName, nullptr, controls);
            std::vector<std::pair<PropertyId, std::string>> expected;
            for (const auto& [name, value] : handedOver()) {
                if (const PropertyId id = propertyIdOf(name); id != 0) {
                    expected.emplace_back(id, value);
                }
            }
            const auto known = ModelFactory::instance().newList<Declaration>();
            appendDeclarations(block, byId, scratch, *known, nullptr, controls);
            std::vector<std::pair<PropertyId, std::string>> taken;
            for (const auto& declaration : *known) {
                taken.emplace_back(declaration->propertyId(), declaration->value());
            }
            EXPECT_EQ(taken, expected) << '"' << block << '"';
        }
    }
}

// Null means that there was no text at all. A block such as ";;;" still gives a list, one with no
// declarations in it.
TEST(DeclarationBlock, EmptyTextGivesNoList) {
    std::string scratch;
    EXPECT_EQ(parseDeclarationBlock("", recordingIntake, scratch), nullptr);
}

// The short block comes second, so that anything left of the thousand characters in the shared
// scratch would show up in the pair for "b:c".
TEST(DeclarationBlock, ScratchMayBeReusedAcrossBlocksOfAnySize) {
    handedOver().clear();
    std::string scratch;
    const std::string longValue(1000, 'x');
    parseDeclarationBlock("a: " + longValue, recordingIntake, scratch);
    parseDeclarationBlock("b:c", recordingIntake, scratch);
    EXPECT_EQ(handedOver(), (Pairs{{"a", longValue}, {"b", "c"}}));
}

struct NormalizeCase {
    const char* text;
    const char* normalized;
};

// The text is rewritten in place, so each case works on its own string copy of the literal.
class NormalizeSelector : public testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeSelector, Gives) {
    std::string text = GetParam().text;
    normalizeSelectorText(text);
    EXPECT_EQ(text, GetParam().normalized) << '"' << GetParam().text << '"';
}

// A text of one character is left alone, so " " stays while two spaces shrink to nothing. A longer
// run between words shrinks to its first character: "a \t b" keeps the space, "a\t b" keeps the
// tab. Around ">" and "+" the spaces vanish altogether, even between two combinators.
INSTANTIATE_TEST_SUITE_P(
    Texts, NormalizeSelector,
    testing::Values(NormalizeCase{"", ""}, NormalizeCase{" ", " "}, NormalizeCase{"\t", "\t"},
                    NormalizeCase{"  ", ""}, NormalizeCase{"h1 ", "h1"},
                    NormalizeCase{"  div   p  ", "div p"}, NormalizeCase{"a \t b", "a b"},
                    NormalizeCase{"a\t b", "a\tb"}, NormalizeCase{"p > a", "p>a"},
                    NormalizeCase{"p  +   a", "p+a"}, NormalizeCase{"p>a", "p>a"},
                    NormalizeCase{"a > + b", "a>+b"}, NormalizeCase{"a  >  >  b", "a>>b"},
                    NormalizeCase{"> a", ">a"}, NormalizeCase{"a >", "a>"},
                    NormalizeCase{"ul > li a", "ul>li a"},
                    // Other combinators keep their spaces.
                    NormalizeCase{"a ~ b", "a ~ b"}, NormalizeCase{"h2 .note", "h2 .note"}));

// For the simple and wildcard kinds the last two fields are not compared; they are empty only to
// fill the row.
struct SelectorCase {
    const char* text;
    SelectorKind kind;
    const char* element;  // element text of a DotSelector or HashSelector
    const char* rest;     // its class or id text
};

class ParseSelector : public testing::TestWithParam<SelectorCase> {};

// The name keeps the whole text, while the two parts of a dot or hash selector leave out the
// character they were split at.
TEST_P(ParseSelector, ChoosesTheClassByTheFirstCharacterFound) {
    const SelectorCase& c = GetParam();
    const auto selector = parseSelector(c.text);
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->name(), c.text);
    EXPECT_EQ(selector->kind(), c.kind);
    if (const auto* dot = dynamic_cast<const DotSelector*>(selector.get())) {
        EXPECT_EQ(dot->element(), c.element);
        EXPECT_EQ(dot->className(), c.rest);
    }
    if (const auto* hash = dynamic_cast<const HashSelector*>(selector.get())) {
        EXPECT_EQ(hash->element(), c.element);
        EXPECT_EQ(hash->id(), c.rest);
    }
}

// A "." anywhere wins over "#", whichever comes first: "p#b.a" is a dot selector with element
// "p#b" and class "a". The split is at the first ".", so ".a.b" has an empty element and the class
// "a.b". "*" is a wildcard only when it stands alone.
INSTANTIATE_TEST_SUITE_P(Texts, ParseSelector,
                         testing::Values(SelectorCase{"*", SelectorKind::wildcard, "", ""},
                                         SelectorCase{"h1", SelectorKind::simple, "", ""},
                                         SelectorCase{"", SelectorKind::simple, "", ""},
                                         SelectorCase{"*.x", SelectorKind::dot, "*", "x"},
                                         SelectorCase{"h2 .note", SelectorKind::dot, "h2 ", "note"},
                                         SelectorCase{".a.b", SelectorKind::dot, "", "a.b"},
                                         SelectorCase{"p.a#b", SelectorKind::dot, "p", "a#b"},
                                         SelectorCase{"p#b.a", SelectorKind::dot, "p#b", "a"},
                                         SelectorCase{"#top", SelectorKind::hash, "", "top"},
                                         SelectorCase{"div>p#x", SelectorKind::hash, "div>p", "x"},
                                         SelectorCase{"p.", SelectorKind::dot, "p", ""}));

// Takes text of at least one character, since the list for empty text is null and the loop
// dereferences it. The names are copied because the selectors die with the list on return.
std::vector<std::string> selectorNames(std::string_view selectorText) {
    std::string piece;
    const auto list = parseSelectorList(selectorText, piece);
    EXPECT_NE(list, nullptr);
    std::vector<std::string> names;
    for (const auto& selector : *list) {
        names.emplace_back(selector->name());
    }
    return names;
}

using Names = std::vector<std::string>;

// Text that holds nothing but commas gives an empty list, not null.
TEST(SelectorList, EmptyPiecesBetweenCommasAreSkipped) {
    EXPECT_EQ(selectorNames("h1,,h2"), (Names{"h1", "h2"}));
    EXPECT_EQ(selectorNames(",h1,"), (Names{"h1"}));
    EXPECT_EQ(selectorNames(",,"), Names{});
}

// Emptiness is judged before normalizing. A single space is too short to be normalized and stays
// as a selector named " ", while two spaces pass as a piece, are then trimmed away and leave a
// selector with an empty name.
TEST(SelectorList, PiecesOfOneCharacterAreNotNormalized) {
    EXPECT_EQ(selectorNames("h1, ,h2"), (Names{"h1", " ", "h2"}));
    EXPECT_EQ(selectorNames("h1, "), (Names{"h1", " "}));
    EXPECT_EQ(selectorNames("h1,  "), (Names{"h1", ""}));
}

// The tab inside "d\tiv" does not separate words: its neighbours close up to "div". The delete
// character 0x7F counts as a control too.
TEST(SelectorList, ControlCharactersAreDropped) {
    EXPECT_EQ(selectorNames("d\tiv,\x7Fp\n"), (Names{"div", "p"}));
}

// A selector's kind, the length of the text before its "." or "#", and its name.
std::string described(const Selector& selector) {
    // Stays 0 for simple and wildcard selectors, and is also 0 for ".x"; the kind in front tells
    // these apart.
    std::size_t element = 0;
    if (const auto* dot = dynamic_cast<const DotSelector*>(&selector)) {
        element = dot->element().size();
    } else if (const auto* hash = dynamic_cast<const HashSelector*>(&selector)) {
        element = hash->element().size();
    }
    return std::to_string(static_cast<int>(selector.kind())) + ":" + std::to_string(element) + ":" +
           std::string(selector.name());
}

// Pieces left as they are take their kind and split from the pass that finds their end. Texts
// of up to three times sixteen characters put every kind of character on each side of the
// places where the pass goes on sixteen at a time.
TEST(SelectorList, MatchesDroppingControlsAndNormalizingEachPiece) {
    // The second has no control characters and few commas, so that long pieces are often
    // left as they are.
    constexpr std::array<std::string_view, 2> alphabets = {"a.# \t>+,\x01*\x7F\xE9\x1F",
                                                           "aaaaaaaa.# # >+*\xE9 ,"};
    std::mt19937 random(23);
    for (int round = 0; round < 40000; ++round) {
        const std::string_view alphabet = alphabets[static_cast<std::size_t>(round % 2)];
        std::string text(random() % 48 + 1, ' ');
        for (char& c : text) {
            c = alphabet[random() % alphabet.size()];
        }
        Names expected;
        for (std::size_t begin = 0; begin <= text.size();) {
            const std::size_t end = std::min(text.find(',', begin), text.size());
            std::string piece = text.substr(begin, end - begin);
            std::erase_if(piece, [](char c) { return isControl(c); });
            if (!piece.empty()) {
                normalizeSelectorText(piece);
                expected.push_back(described(*parseSelector(piece)));
            }
            begin = end + 1;
        }
        std::string piece;
        const auto list = parseSelectorList(text, piece);
        ASSERT_NE(list, nullptr);
        Names made;
        for (const auto& selector : *list) {
            made.push_back(described(*selector));
        }
        EXPECT_EQ(made, expected) << '"' << text << '"';
    }
}

// The reader takes a selector text only where the scan would end the step at its "{" with
// nothing dropped, and then makes the selectors that appendSelectors makes of the same text, in
// the arena of a sheet and on the heap alike. The texts put the characters the scan acts on,
// control characters and spaces on each side of the places where the reader goes on sixteen at
// a time; sixteen characters follow each, as they follow every selector text but the last few.
TEST(SelectorListReader, TakesWhatTheScanLeavesWholeAsAppendSelectorsWould) {
    constexpr std::array<std::string_view, 3> alphabets = {
        "a.# \t\n>+,\x01*\x7F\xE9{;@/<-", "aaaaaaaa.# # >+*\xE9 ,\n{", "ab.-->, /*{"};
    std::mt19937 random(29);
    Stylesheet sheet;
    int taken = 0;
    for (int round = 0; round < 30000; ++round) {
        const std::string_view alphabet = alphabets[static_cast<std::size_t>(round % 3)];
        std::string text(random() % 56 + 1, ' ');
        for (char& c : text) {
            c = alphabet[random() % alphabet.size()];
        }
        const std::string source = text + "{" + std::string(16, 'x');
        const ModelFactory factory = round % 4 == 0 ? ModelFactory::instance() : sheet.factory();
        SelectorList read(factory.arena(), std::pmr::new_delete_resource());
        std::string piece;
        SelectorListReader reader(factory, read);
        const std::size_t end = reader.readUpToBrace(source);
        if (end == std::string_view::npos) {
            EXPECT_TRUE(read.empty()) << '"' << text << '"';
            continue;
        }
        ++taken;
        const std::string_view selectorText = std::string_view(source).substr(0, end);
        EXPECT_EQ(source[end], '{') << '"' << text << '"';
        EXPECT_EQ(selectorText.find_first_of(";@/<{"), std::string_view::npos)
            << '"' << text << '"';
        EXPECT_EQ(selectorText.find("-->"), std::string_view::npos) << '"' << text << '"';
        SelectorList appended(factory.arena(), std::pmr::new_delete_resource());
        appendSelectors(selectorText, piece, factory, appended);
        Names expected;
        for (const auto& selector : appended) {
            expected.push_back(described(*selector));
        }
        Names made;
        for (const auto& selector : read) {
            made.push_back(described(*selector));
        }
        EXPECT_EQ(made, expected) << '"' << text << '"';
    }
    // Most texts of the second alphabet have no character that sends them the long way.
    EXPECT_GT(taken, 5000);
}

TEST(SelectorListReader, LeavesTextsItCannotTakeWhole) {
    const ModelFactory& factory = ModelFactory::instance();
    SelectorList read;
    SelectorListReader reader(factory, read);
    const std::string padding(16, ' ');
    // Those declined after pieces before them were made leave no selector behind either.
    for (const std::string& text :
         {std::string(".a, .b {"), ".a, , .b {" + padding, ".a, {" + padding, "{" + padding,
          ".a\n.b {" + padding, ".a /* x */ {" + padding, "@media print {" + padding,
          ".a; .b {" + padding, ".a <!-- {" + padding, ".a--> {" + padding,
          ".a, .b, .c; .d {" + padding, ".a, .b, /* x */ .c {" + padding}) {
        EXPECT_EQ(reader.readUpToBrace(text), std::string_view::npos) << '"' << text << '"';
        EXPECT_TRUE(read.empty());
    }
    const std::string taken = " .a.b > p ,\n\t#c ,*{" + padding;
    ASSERT_EQ(reader.readUpToBrace(taken), taken.find('{'));
    Names names;
    for (const auto& selector : read) {
        names.emplace_back(selector->name());
    }
    EXPECT_EQ(names, (Names{".a.b>p", "#c", "*"}));

    std::string many;
    for (int i = 0; i < 100; ++i) {
        many += ".piece" + std::to_string(i) + ",";
    }
    many.back() = '{';
    read.clear();
    ASSERT_EQ(reader.readUpToBrace(many + padding), many.size() - 1);
    ASSERT_EQ(read.size(), 100u);
    EXPECT_EQ(read[99].name(), ".piece99");
}

TEST(SelectorList, EmptyTextGivesNoList) {
    std::string piece;
    EXPECT_EQ(parseSelectorList("", piece), nullptr);
}

TEST(ParseStyleSheet, SelectorsOfOneRuleInOrder) {
    handedOver().clear();
    Stylesheet sheet;
    ASSERT_EQ(
        parseStyleSheet("h1, h2 .note, #top, *, p > a, p+a { color: red }", sheet, recordingIntake),
        0);
    ASSERT_EQ(sheet.rules().size(), 1U);
    const SelectorList& selectors = sheet.rules()[0].selectors();
    const std::pair<std::string, SelectorKind> expected[] = {
        {"h1", SelectorKind::simple},  {"h2 .note", SelectorKind::dot},
        {"#top", SelectorKind::hash},  {"*", SelectorKind::wildcard},
        {"p>a", SelectorKind::simple}, {"p+a", SelectorKind::simple},
    };
    // Stops the test on a mismatch, because the loop below indexes the expected array with the
    // size of the parsed list.
    ASSERT_EQ(selectors.size(), std::size(expected));
    for (std::size_t i = 0; i < selectors.size(); ++i) {
        EXPECT_EQ(selectors[i].name(), expected[i].first);
        EXPECT_EQ(selectors[i].kind(), expected[i].second);
    }
    // A cast to a reference throws when the class is another one, so a wrong class fails the test
    // instead of skipping the comparison.
    EXPECT_EQ(dynamic_cast<const DotSelector&>(selectors[1]).element(), "h2 ");
    EXPECT_EQ(dynamic_cast<const HashSelector&>(selectors[2]).element(), "");
    EXPECT_EQ(handedOver(), (Pairs{{"color", "red "}}));
}

struct SheetCase {
    const char* text;
    const char* rules;
};

// Each case goes through parse(), so its pairs land in a private log and no clearing is needed.
class ParseSheet : public testing::TestWithParam<SheetCase> {};

TEST_P(ParseSheet, GivesTheseRules) {
    const Parsed parsed = parse(GetParam().text);
    EXPECT_EQ(parsed.result, 0);
    EXPECT_EQ(parsed.rules, GetParam().rules) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, ParseSheet,
    testing::Values(SheetCase{"h1 { font: bold 12pt Arial; color: red }",
                              "[h1]{98=bold 12pt Arial;24=red ;}\n"},
                    SheetCase{"p{color:red}\r\n/* two */\r\nh1,\r\nh2 { color: blue; x-y: 1 }",
                              "[p]{24=red;}\n[h1][h2]{24=blue;0=1 ;}\n"},
                    // Empty blocks give no rule; a block without a complete declaration gives one.
                    SheetCase{"p { }", ""}, SheetCase{"p {}", ""}, SheetCase{"p { x }", "[p]{}\n"},
                    SheetCase{",{ color: red }", "{24=red ;}\n"},
                    SheetCase{", { color: red }", "[ ]{24=red ;}\n"},
                    // At-rules give no rule; the brace that ends an at-rule block early stays
                    // selector text.
                    SheetCase{"@import url(x.css); p { color: red }", "[p]{24=red ;}\n"},
                    SheetCase{"@media print { p { color: red } } h1 { color: blue }",
                              "[} h1]{24=blue ;}\n"},
                    SheetCase{"@font-face { font-family: x } p { color: red }", "[p]{24=red ;}\n"},
                    // A block without selector text, and selector text without a block.
                    SheetCase{"{ color: red } p { color: blue }", "[p]{24=blue ;}\n"},
                    SheetCase{"p; h1 { color: red }", "[h1]{24=red ;}\n"},
                    SheetCase{"p { color: red } h1", "[p]{24=red ;}\n"},
                    SheetCase{"p { color: red } h1 {", "[p]{24=red ;}\n"},
                    SheetCase{"p { color: red } h1 {   ", "[p]{24=red ;}\n"},
                    // An unclosed final block still counts.
                    SheetCase{"p { color: red", "[p]{24=red;}\n"},
                    SheetCase{"p { color: red /* c */}", "[p]{24=red ;}\n"},
                    SheetCase{"div\np { color:\tred }", "[divp]{24=red ;}\n"},
                    // Control characters join what stands around them.
                    SheetCase{"h1,\n\th2 { color: red }", "[h1][h2]{24=red ;}\n"},
                    SheetCase{"a \n b, c\x01"
                              "d,\x02\n {x:y}",
                              "[a b][cd][ ]{0=y;}\n"},
                    SheetCase{"\x01{ color: red } p { color: blue }", "[p]{24=blue ;}\n"},
                    SheetCase{"p { color: dark\nred\t}", "[p]{24=darkred;}\n"},
                    SheetCase{"p {\n co\x01lor:\r\n red\n blue;\n}", "[p]{24=red blue;}\n"},
                    SheetCase{"p { color: red\n/* c */\n}", "[p]{24=red;}\n"},
                    SheetCase{"p {\x01\x02}", ""}, SheetCase{"p {\n\x7f\n}", ""},
                    SheetCase{"<!--\np { color: red }\n-->\n", "[p]{24=red ;}\n"},
                    SheetCase{"no brace at all", ""}, SheetCase{"/* only a comment */", ""},
                    // Texts with sixteen bytes and more behind each piece, which the selector
                    // reader takes; comments behind a blank line, and a line break after the
                    // brace that ends an at-rule block early, which it leaves to the scan.
                    SheetCase{"p{color:red}\n\n/* a */\n\n/* b */\n\n.b, .c >  .d {color:blue}\n"
                              "/* sixteen bytes and more */",
                              "[p]{24=red;}\n[.b][.c>.d]{24=blue;}\n"},
                    SheetCase{".a.b > p ,\n\t#c , * { color: red }\n/* sixteen bytes and more */",
                              "[.a.b>p][#c][*]{24=red ;}\n"},
                    SheetCase{"@media print { p { color: red } }\n\n.h1 { color: blue }\n"
                              "/* sixteen bytes and more */",
                              "[}.h1]{24=blue ;}\n"},
                    SheetCase{"   \r\n", ""}));

TEST(ParseStyleSheet, EmptyTextGivesMinusOneAndLeavesTheSheetAlone) {
    Stylesheet sheet;
    ASSERT_EQ(parseStyleSheet("p{color:red}", sheet, recordingIntake), 0);
    EXPECT_EQ(parseStyleSheet("", sheet, recordingIntake), -1);
    // The length is given because a view made from the literal alone would stop at the leading
    // NUL. These 13 characters count as empty text all the same, and the rule parsed before stays
    // the only one.
    EXPECT_EQ(parseStyleSheet(std::string_view("\0p{color:red}", 13), sheet, recordingIntake), -1);
    EXPECT_EQ(sheet.rules().size(), 1U);
}

TEST(ParseStyleSheet, TextEndsAtItsFirstNul) {
    // The 27 characters take in both rules and the NUL between them, so it is the parser and not
    // the view that cuts the text after the first rule.
    EXPECT_EQ(parse(std::string_view("p{color:red}\0h1{color:blue}", 27)).rules, "[p]{24=red;}\n");
}

TEST(ParseStyleSheet, AppendsToTheRulesAlreadyThere) {
    Stylesheet sheet;
    parseStyleSheet("p{color:red}", sheet, recordingIntake);
    parseStyleSheet("h1{color:blue}", sheet, recordingIntake);
    EXPECT_EQ(describe(sheet), "[p]{24=red;}\n[h1]{24=blue;}\n");
}

// Whether a rule is made depends on the block text and not on what the intake stores. "p { }"
// gives no rule, yet this block gives one although its list stays empty.
TEST(ParseStyleSheet, DeclarationsTheIntakeDropsLeaveAnEmptyRule) {
    Stylesheet sheet;
    const DeclarationIntake dropAll = [](DeclarationList&, std::string_view, std::string_view,
                                         ParseObserver*) {};
    parseStyleSheet("p { color: red }", sheet, dropAll);
    EXPECT_EQ(describe(sheet), "[p]{}\n");
}

// Hears the names the property table lacks.
class UnknownNames final : public test::QuietParseObserver {
  public:
    std::vector<std::string> names;

    void unknownProperty(std::string_view name) override { names.emplace_back(name); }
};

// A property intake hears the property table's names only, observed or not, and the observer
// hears every other name that has a value.
TEST(ParseStyleSheet, PropertyIntakeTakesKnownNamesByIdAndSkipsTheRest) {
    const PropertyIntake byId = [](DeclarationList& list, PropertyId id, std::string_view value,
                                   ParseObserver*) {
        list.append(ModelFactory::instance().newDeclaration(id, value));
    };
    const std::string_view text =
        "p { --x: a(b) c; -moz-y: 2; COLOR: red; foo: bar; margin:; Margin: 0 1px; "
        ": bare; width }";
    const std::string expected = "[p]{" + std::to_string(prop::color) + "=red;" +
                                 std::to_string(prop::margin) + "=0 1px;}\n";
    Stylesheet unobserved;
    ASSERT_EQ(parseStyleSheet(text, unobserved, byId), 0);
    EXPECT_EQ(describe(unobserved), expected);
    Stylesheet observed;
    UnknownNames observer;
    ASSERT_EQ(parseStyleSheet(text, observed, byId, &observer), 0);
    EXPECT_EQ(describe(observed), expected);
    EXPECT_EQ(observer.names, (std::vector<std::string>{"--x", "-moz-y", "foo"}));
}

// Sheets that differ from thread to thread, with comments, at-rules and unclosed pieces.
std::string sheetText(int variant, int rules) {
    std::string text = "@charset \"x\";\n<!--\n";
    for (int i = 0; i < rules; ++i) {
        // Variant 3 with i = 7 gives "3007". With at most 1000 rules a sheet, no two variants
        // share a number, so pairs that strayed from one thread to another would show as a
        // difference.
        const std::string n = std::to_string(variant * 1000 + i);
        text += "/* rule " + n + " */\ndiv.c" + n + " > p, #id" + n + " a:hover {\n\tcolor: #" + n +
                ";\n\tmargin: " + n + "px 0 !important;\n\tfont-family: 'F " + n + "', serif\n}\n";
        // Leaves a stray "}" in front of the next selector after rules 0, 7, 14 and so on, so the
        // early end of at-rule blocks is exercised as well.
        if (i % 7 == 0) {
            text += "@media print { h" + n + " { color: red } }\n";
        }
    }
    return text + "-->\np" + std::to_string(variant) + " { color: red";
}

TEST(ParseStyleSheet, ParsesOnSeveralThreadsAtOnceAsOneAfterAnother) {
    constexpr int threadCount = 8;
    std::vector<std::string> texts;
    std::vector<Parsed> sequential;
    for (int variant = 0; variant < threadCount; ++variant) {
        texts.push_back(sheetText(variant, 300));
        sequential.push_back(parse(texts.back()));
        // Guards against comparing nothing with nothing in the threaded part.
        ASSERT_FALSE(sequential.back().rules.empty());
    }
    // Sized before any thread starts, so the outer vector never reallocates and each thread
    // appends only to the element with its own index. No lock is needed for that.
    std::vector<std::vector<Parsed>> concurrent(threadCount);
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < threadCount; ++t) {
            // The index is captured by value because the loop changes it while threads are
            // starting. The rest is captured by reference and outlives the threads, which are
            // joined below.
            threads.emplace_back([&, t] {
                for (int round = 0; round < 5; ++round) {
                    concurrent[static_cast<std::size_t>(t)].push_back(
                        parse(texts[static_cast<std::size_t>(t)]));
                }
            });
        }
        // Joining is required before the thread objects are destroyed, and it also makes the
        // results visible to this thread for the comparison.
        for (std::thread& thread : threads) {
            thread.join();
        }
    }
    for (std::size_t t = 0; t < threadCount; ++t) {
        for (const Parsed& parsed : concurrent[t]) {
            EXPECT_EQ(parsed.result, sequential[t].result);
            EXPECT_EQ(parsed.rules, sequential[t].rules);
            EXPECT_EQ(parsed.pairs, sequential[t].pairs);
        }
    }
}

}  // namespace
}  // namespace telvo::css
