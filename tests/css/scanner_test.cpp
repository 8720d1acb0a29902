#include "css/scanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "css/char_class.h"
#include "css/parse_observer.h"
#include "quiet_parse_observer.h"

namespace telvo::css {
namespace {

static_assert(isSpace(' ') && isSpace('\t') && isSpace('\r') && !isSpace('\0'));
static_assert(isControl('\0') && isControl('\x1F') && isControl('\x7F') && isControl('\n'));
static_assert(!isControl(' ') && !isControl('~'));
static_assert(isAlnum('a') && isAlnum('Z') && isAlnum('0') && !isAlnum('-') && !isAlnum('_'));

TEST(CharClasses, BytesAbove0x7FBelongToNoClass) {
    for (unsigned c = 0x80; c <= 0xFF; ++c) {
        EXPECT_EQ(charClasses[c], 0) << c;
    }
}

char stateLetter(ScanState state) {
    switch (state) {
        case ScanState::selectorText:
            return 'S';
        case ScanState::ruleBlock:
            return 'R';
        case ScanState::blockDone:
            return 'B';
        case ScanState::atRule:
            return 'A';
    }
    return '?';
}

// Each character of an observed piece stands at its offset in the source, the offsets rise,
// and the piece's end lies behind them.
void expectOffsetsOf(const Scanner& scanner, std::string_view text) {
    std::vector<std::size_t> offsets;
    scanner.chunkOffsets(offsets);
    const std::string_view chunk = scanner.chunk();
    ASSERT_EQ(offsets.size(), chunk.size() + 1);
    for (std::size_t i = 0; i < chunk.size(); ++i) {
        ASSERT_LT(offsets[i], text.size());
        EXPECT_EQ(text[offsets[i]], chunk[i]) << i;
        EXPECT_LT(offsets[i], offsets[i + 1]) << i;
    }
}

// Drives the scanner as the parse driver does and writes each step as its state letter, ":" and
// the chunk text; observed, it also checks the source offsets of every piece.
std::vector<std::string> steps(std::string_view text, ParseObserver* observer = nullptr,
                               bool leaveControls = false) {
    std::vector<std::string> out;
    Scanner scanner;
    if (!scanner.loadSource(text)) {
        return out;
    }
    scanner.observe(observer);
    scanner.leaveControls(leaveControls);
    do {
        scanner.scanStep();
        if (observer != nullptr &&
            (scanner.state() == ScanState::ruleBlock || scanner.state() == ScanState::blockDone)) {
            expectOffsetsOf(scanner, text);
        }
        out.push_back(std::string(1, stateLetter(scanner.state())) + ":" +
                      std::string(scanner.chunk()));
        if (scanner.state() == ScanState::blockDone) {
            scanner.setState(ScanState::selectorText);
        }
    } while (!scanner.atEnd());
    return out;
}

using Steps = std::vector<std::string>;

struct StepCase {
    const char* text;
    Steps expected;
};

class ScanSteps : public testing::TestWithParam<StepCase> {};

TEST_P(ScanSteps, ProduceTheseChunks) {
    EXPECT_EQ(steps(GetParam().text), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ScanSteps,
    testing::Values(
        // The space after "{" is skipped, the one before "}" stays.
        StepCase{"p { color: red }", {"R:p ", "B:color: red "}},
        StepCase{" \t\r\n\f\vp{a:b}", {"R:p", "B:a:b"}},
        StepCase{"a{b}c{d}", {"R:a", "B:b", "R:c", "B:d"}}, StepCase{"p{}", {"R:p", "B:"}},
        // A block is read up to its first "}", whatever it contains.
        StepCase{"p { a: b { c } d { e }", {"R:p ", "B:a: b { c ", "R:d ", "B:e "}},
        StepCase{"}p{a:b}", {"R:}p", "B:a:b"}},
        // Quotes mean nothing to the scanner.
        StepCase{"p { content: \"a;b}\" } q{}", {"R:p ", "B:content: \"a;b", "R:\" } q", "B:"}}));

INSTANTIATE_TEST_SUITE_P(
    DroppedCharacters, ScanSteps,
    testing::Values(
        // Line breaks and tabs are removed, not turned into spaces.
        StepCase{"div\np { font:\tbold\r\n12pt }", {"R:divp ", "B:font:bold12pt "}},
        StepCase{"a\x01\x1F\x7F"
                 "b{c\x7F"
                 "d}",
                 {"R:ab", "B:cd"}},
        StepCase{"p\xE9\x80 { f: \xC0\xFF }", {"R:p\xE9\x80 ", "B:f: \xC0\xFF "}}));

INSTANTIATE_TEST_SUITE_P(
    Comments, ScanSteps,
    testing::Values(
        StepCase{"/* a */p{a:b}", {"R:p", "B:a:b"}},
        StepCase{"/* a */ /* b */ p{a:b}", {"R:  p", "B:a:b"}},
        StepCase{"/* a *//* b */p{a:b}", {"R:p", "B:a:b"}},
        StepCase{"p /* x */ { a:/**/b }", {"R:p  ", "B:a:b "}},
        // The "*" of the opener does not close the comment.
        StepCase{"/*/ p {a:b} */ q {c:d}", {"R: q ", "B:c:d"}},
        // No nesting: the first "*/" ends the comment.
        StepCase{"/* /* */ p{a:b} */", {"R: p", "B:a:b", "S:"}},
        // A comment right before the closing brace is removed; the brace still ends the block.
        StepCase{"p { color: red /* c */}", {"R:p ", "B:color: red "}},
        // An unclosed comment swallows the rest of the text.
        StepCase{"p { a: b } /* q { c: d }", {"R:p ", "B:a: b ", "S:"}},
        StepCase{"p { a: b /* c }", {"R:p ", "B:a: b "}}, StepCase{"p /* { a: b }", {"S:"}},
        StepCase{"/*", {"S:"}}, StepCase{"/*/", {"S:"}}));

INSTANTIATE_TEST_SUITE_P(
    CommentMarkers, ScanSteps,
    testing::Values(
        StepCase{"<!--\r\np { color: red }\r\n-->\r\n", {"R:p ", "B:color: red ", "S:"}},
        StepCase{"<!--p{a:b}-->q{c:d}", {"R:p", "B:a:b", "R:q", "B:c:d"}},
        StepCase{"<!---->p{a:b}", {"R:p", "B:a:b"}}, StepCase{"a{b<!-- c-->d}", {"R:a", "B:b cd"}},
        // With five characters left "-->" goes; with four it stays and becomes selector text.
        StepCase{"a{}-->{}", {"R:a", "B:", "R:", "B:"}},
        StepCase{"a{}-->{", {"R:a", "B:", "R:-->"}},
        // A marker ends the comment step: a comment right behind it is ordinary text.
        StepCase{"a<!--/*x*/p{}", {"R:a/*x*/p", "B:"}},
        // At the start of a step the comment step runs twice.
        StepCase{"<!--/*x*/p{}", {"R:p", "B:"}}));

INSTANTIATE_TEST_SUITE_P(
    AtRules, ScanSteps,
    testing::Values(StepCase{"@import url(x.css);p{a:b}", {"S:", "R:p", "B:a:b"}},
                    // A "}" right after the statement goes with it.
                    StepCase{"@import url(x.css);} p { c: r }", {"S:", "R:p ", "B:c: r "}},
                    StepCase{"@media print { p { color: red } } h1 { color: blue }",
                             {"A:@media print ", "B:p { color: red ", "R:} h1 ", "B:color: blue "}},
                    StepCase{"x@y{a:b}", {"A:x@y", "B:a:b"}}, StepCase{"@charset x", {"A:"}},
                    // A ";" that ends no at-rule drops the selector text before it.
                    StepCase{"p; h1 { color: red }", {"R: h1 ", "B:color: red "}},
                    StepCase{"a;b;@c;d{e}", {"S:", "R:d", "B:e"}}));

INSTANTIATE_TEST_SUITE_P(
    EndOfText, ScanSteps,
    testing::Values(StepCase{"p { color: red", {"R:p ", "B:color: red"}},
                    StepCase{"p { /* x */", {"R:p ", "B:"}}, StepCase{"p {", {"R:p "}},
                    StepCase{"p {  ", {"R:p ", "R:"}}, StepCase{"a{b}c", {"R:a", "B:b", "S:"}},
                    StepCase{"   ", {"S:"}}, StepCase{"-->", {"S:"}}, StepCase{"<!--", {"S:"}}));

TEST(LoadSource, EmptyTextGivesFalse) {
    Scanner scanner;
    EXPECT_FALSE(scanner.loadSource(""));
    EXPECT_FALSE(scanner.loadSource(std::string_view("\0p{a:b}", 7)));
    EXPECT_TRUE(scanner.loadSource(" "));
}

TEST(LoadSource, TextEndsAtTheFirstNul) {
    EXPECT_EQ(steps(std::string_view("p{a:b}\0q{c:d}", 13)), (Steps{"R:p", "B:a:b"}));
    EXPECT_EQ(steps(std::string_view("p{a:b\0}", 7)), (Steps{"R:p", "B:a:b"}));
}

TEST(LoadSource, StartsAFreshScan) {
    Scanner scanner;
    ASSERT_TRUE(scanner.loadSource("x@y{a"));
    scanner.scanStep();
    ASSERT_EQ(scanner.state(), ScanState::atRule);
    ASSERT_TRUE(scanner.loadSource("p{b}"));
    EXPECT_EQ(scanner.state(), ScanState::selectorText);
    scanner.scanStep();
    EXPECT_EQ(scanner.state(), ScanState::ruleBlock);
    EXPECT_EQ(scanner.chunk(), "p");
}

TEST(ScanStep, DoesNothingOnceABlockIsDone) {
    Scanner scanner;
    ASSERT_TRUE(scanner.loadSource("p{a}q{b}"));
    scanner.scanStep();
    scanner.scanStep();
    ASSERT_EQ(scanner.state(), ScanState::blockDone);
    scanner.scanStep();
    EXPECT_EQ(scanner.state(), ScanState::blockDone);
    EXPECT_EQ(scanner.chunk(), "");
    scanner.setState(ScanState::selectorText);
    scanner.scanStep();
    EXPECT_EQ(scanner.chunk(), "q");
}

// A scanner that looks at one character at a time, exactly as the scan is defined, without the
// copying of runs; the real scanner must cut every text the same way.
class StepwiseScanner {
  public:
    explicit StepwiseScanner(std::string_view text) : text_(text.substr(0, text.find('\0'))) {}

    std::vector<std::string> steps() {
        std::vector<std::string> out;
        if (text_.empty()) {
            return out;
        }
        do {
            step();
            out.push_back(std::string(1, stateLetter(state_)) + ":" + chunk_);
            if (state_ == ScanState::blockDone) {
                state_ = ScanState::selectorText;
            }
        } while (!atEnd());
        return out;
    }

  private:
    bool atEnd() const { return pos_ >= text_.size(); }
    std::size_t left() const { return text_.size() - pos_; }
    bool next(std::string_view s) const { return text_.substr(pos_).starts_with(s); }
    char current() const { return text_[pos_]; }

    void skipComments() {
        while (left() >= 2 && next("/*")) {
            pos_ += 2;
            while (!atEnd() && !next("*/")) {
                ++pos_;
            }
            if (next("*/")) {
                pos_ += 2;
            }
        }
        if (left() >= 5) {
            if (next("<!--")) {
                pos_ += 4;
            }
            if (left() >= 3 && next("-->")) {
                pos_ += 3;
            }
        }
    }

    void read(std::string_view ends, bool selector) {
        chunk_.clear();
        while (!atEnd()) {
            if (ends.find(current()) != std::string_view::npos) {
                break;
            }
            skipComments();
            if (atEnd() || ends.find(current()) != std::string_view::npos) {
                break;
            }
            if (selector && current() == '@') {
                state_ = ScanState::atRule;
            }
            if (!isControl(current())) {
                chunk_ += current();
            }
            ++pos_;
        }
    }

    void step() {
        chunk_.clear();
        while (!atEnd() && isSpace(current())) {
            ++pos_;
        }
        while (!atEnd()) {
            skipComments();
            if (state_ == ScanState::selectorText) {
                read("{;", true);
                if (atEnd()) {
                    chunk_.clear();
                    return;
                }
                if (state_ == ScanState::atRule && current() == ';') {
                    ++pos_;
                    state_ = ScanState::selectorText;
                    if (!atEnd() && current() == '}') {
                        ++pos_;
                    }
                    chunk_.clear();
                    return;
                }
                if (current() == '{') {
                    state_ = chunk_.find('@') != std::string::npos ? ScanState::atRule
                                                                   : ScanState::ruleBlock;
                    ++pos_;
                    return;
                }
                ++pos_;
            } else {
                read("}", false);
                state_ = ScanState::blockDone;
                if (!atEnd()) {
                    ++pos_;
                }
                return;
            }
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    ScanState state_ = ScanState::selectorText;
    std::string chunk_;
};

TEST(ScanSteps, PiecesOfAnyLengthAreReadWhole) {
    std::string selector;
    std::string block;
    for (int i = 0; i < 2000; ++i) {
        selector += "a-b\tc/";
        block += "x-y:\n z/*c*/;";
    }
    const std::string keptSelector = [&] {
        std::string kept;
        for (int i = 0; i < 2000; ++i) {
            kept += "a-bc/";
        }
        return kept;
    }();
    const std::string keptBlock = [&] {
        std::string kept;
        for (int i = 0; i < 2000; ++i) {
            kept += "x-y: z;";
        }
        return kept;
    }();
    EXPECT_EQ(steps(selector + "{" + block + "}p{" + block),
              (Steps{"R:" + keptSelector, "B:" + keptBlock, "R:p", "B:" + keptBlock}));
}

TEST(ScanSteps, MatchACharacterAtATimeScanOnRandomTexts) {
    constexpr std::string_view alphabet = "ab {};:@/*<!->\n\t\xE9,";
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<std::size_t> shortLength(0, 40);
    // Long texts make pieces that outgrow the chunk buffer.
    std::uniform_int_distribution<std::size_t> longLength(200, 3000);
    for (int round = 0; round < 20000; ++round) {
        std::string text(round % 50 == 0 ? longLength(random) : shortLength(random), ' ');
        for (char& c : text) {
            c = alphabet[pick(random)];
        }
        ASSERT_EQ(steps(text), StepwiseScanner(text).steps()) << '"' << text << '"';
    }
}

// Left in, control characters are all that differs: dropping them gives the pieces the scan would
// have made.
TEST(ScanSteps, WithControlsLeftInGiveTheSamePiecesOnceTheyAreDropped) {
    constexpr std::string_view alphabet = "ab {};:@/*<!->\n\t\r\x01\xE9,";
    std::mt19937 random(20261223);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<std::size_t> length(0, 300);
    for (int round = 0; round < 5000; ++round) {
        std::string text(length(random), ' ');
        for (char& c : text) {
            c = alphabet[pick(random)];
        }
        Steps left = steps(text, nullptr, true);
        for (std::string& step : left) {
            std::erase_if(step, [](char c) { return isControl(c); });
        }
        ASSERT_EQ(left, steps(text)) << '"' << text << '"';
    }
    EXPECT_EQ(steps("h1,\nh2{a:\nb}", nullptr, true), (Steps{"R:h1,\nh2", "B:a:\nb"}));
}

// With controls left in, runs are passed over sixteen bytes at a time, and block text thirty-two
// while they remain (with SSE2): a stop, or a byte one bit away from one, is put at every place
// of the steps around it, in selector text and in blocks.
TEST(ScanSteps, FindAStopAtEveryByteOfAWord) {
    constexpr std::string_view fragments[] = {
        "{", ";", "@", "/", "<", ">",    "}",    "-->",  "/*c*/", "<!--", "a>b",  "+",   ":",
        "=", "?", "z", ".", "[", "\xBB", "\xFB", "\xAF", "\xC0",  "\xBE", "\xFD", "\x80"};
    for (const std::string_view fragment : fragments) {
        for (std::size_t before = 0; before < 40; ++before) {
            for (const std::size_t after : {0U, 3U, 9U, 33U}) {
                const std::string run =
                    std::string(before, 'x') + std::string(fragment) + std::string(after, 'y');
                for (const std::string& text : {run + "{b}", "p{" + run + "}q{b}", run}) {
                    ASSERT_EQ(steps(text, nullptr, true), StepwiseScanner(text).steps())
                        << '"' << text << '"';
                }
            }
        }
    }
}

TEST(ScanSteps, ObservedGiveTheSamePiecesWithTheirSourceOffsets) {
    constexpr std::string_view alphabet = "ab {};:@/*<!->\n\t\r\xE9,";
    std::mt19937 random(20261222);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<std::size_t> length(0, 300);
    test::QuietParseObserver observer;
    for (int round = 0; round < 5000; ++round) {
        std::string text(length(random), ' ');
        for (char& c : text) {
            c = alphabet[pick(random)];
        }
        ASSERT_EQ(steps(text, &observer), steps(text)) << '"' << text << '"';
        if (HasFailure()) {
            FAIL() << '"' << text << '"';
        }
    }
}

}  // namespace
}  // namespace telvo::css
