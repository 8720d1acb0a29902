/*
 * Turns a browser style sheet into the plain rules the filter can read, and records what it
 * rewrote and what it left out. The parsed rules are first flattened: conditional blocks are
 * unwrapped or dropped, and nested selectors are written whole. The custom properties, the text
 * direction and the root font size are then read from the flat rules, because every declaration
 * rewritten after that depends on them. Next the declarations are gathered into styles by name, in
 * source order. Importance is settled within each style, a display is added where the kind of
 * style calls for one, and the text is written. All these passes share the state of one Adapter,
 * so their order in run() matters.
 */
#include "adapt_sheet.h"

#include <algorithm>
#include <array>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "ascii_text.h"
#include "css_tree.h"
#include "custom_properties.h"
#include "selector_names.h"
#include "supports_condition.h"
#include "value_rewrite.h"

namespace telvo::adapt {

// clang-format off
const std::vector<EntryCode> entryCodes{
    {"var-resolved", false},
    {"custom-property-removed", false},
    {"important-removed", false},
    {"important-moved", false},
    {"media-unwrapped", false},
    {"supports-unwrapped", false},
    {"nesting-flattened", false},
    {"selector-list-split", false},
    {"rules-merged", false},
    {"root-size-read", false},
    {"rem-converted", false},
    {"calc-evaluated", false},
    {"zero-given-unit", false},
    {"colour-converted", false},
    {"logical-written", false},
    {"kind-set", false},
    {"universal-applied", false},
    {"initial-written", false},
    {"style-left-empty", false},
    {"var-unresolved", true},
    {"unset-earlier", true},
    {"important-decided", true},
    {"media-left-out", true},
    {"supports-left-out", true},
    {"at-rule-left-out", true},
    {"selector-left-out", true},
    {"colour-composited", true},
    {"line-height-percent", true},
    {"property-left-out", true},
    {"value-left-out", true},
};
// clang-format on

namespace {

using Tokens = std::vector<Token>;

// Nested selector lists multiply: a bound keeps a hostile sheet from growing without end.
constexpr std::size_t maxFlatSelectors = 4096;
// The count alone does not bound the text: a nested selector is built from its parent's whole
// text, so it can grow with depth even while there is only one. This bounds the characters of one
// nested rule's selectors, 1048576 in all.
constexpr std::size_t maxFlatSelectorText = 1 << 20;

// The display keywords the filter reads.
constexpr std::array<std::string_view, 15> filterDisplays{"none",
                                                          "inline",
                                                          "block",
                                                          "list-item",
                                                          "run-in",
                                                          "table",
                                                          "inline-table",
                                                          "table-row-group",
                                                          "table-header-group",
                                                          "table-footer-group",
                                                          "table-row",
                                                          "table-column-group",
                                                          "table-column",
                                                          "table-cell",
                                                          "table-caption"};

// Whether the property sets one of the filter's table-cell properties (padding, vertical-align,
// the colour, style and width of a border side): a style without display that has one is a
// table cell to the filter.
bool isCellProperty(std::string_view property) {
    // The prefix takes in the shorthand, the four sides and the logical names such as
    // "padding-inline" alike.
    if (property.starts_with("padding") || property == "vertical-align") {
        return true;
    }
    // Going through the longhands lets a shorthand count for what it sets. Two hyphens is the
    // shape of "border-top-color"; "border-inline-start-color" has three and does not count.
    return std::ranges::any_of(longhandsOf(property), [](std::string_view longhand) {
        return longhand.starts_with("border-") &&
               (longhand.ends_with("-color") || longhand.ends_with("-style") ||
                longhand.ends_with("-width")) &&
               std::ranges::count(longhand, '-') == 2;
    });
}

// Turns a byte offset into a line and column, both counted from 1. Columns count bytes, so a
// character of several bytes moves the column by more than one.
class LineIndex {
  public:
    explicit LineIndex(std::string_view text) {
        starts_.push_back(0);
        for (std::size_t i = 0; i < text.size(); ++i) {
            // A "\r\n" pair is one line end, counted at its "\n"; a "\r" alone counts by itself,
            // also as the last character. "a\r\nb" gives the starts 0 and 3.
            if (text[i] == '\n' ||
                (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
                starts_.push_back(i + 1);
            }
        }
    }

    std::pair<std::uint32_t, std::uint32_t> at(std::size_t offset) const {
        const auto next = std::ranges::upper_bound(starts_, offset);
        const std::size_t line = static_cast<std::size_t>(next - starts_.begin());
        return {static_cast<std::uint32_t>(line),
                static_cast<std::uint32_t>(offset - *(next - 1) + 1)};
    }

  private:
    // Ascending by construction, which the binary search in at() needs.
    std::vector<std::size_t> starts_;
};

// A style rule with its nesting undone: the whole selectors and the declarations of its block.
struct FlatRule {
    std::vector<std::string> selectors;
    // Borrowed from the parsed rules that run() holds in a local variable, so they are valid only
    // until run() returns.
    std::vector<const Declaration*> declarations;
    // Where the style rule starts, or the conditional at-rule when the declarations stand directly
    // in one nested in a style rule.
    std::size_t offset = 0;
};

struct OutDeclaration {
    std::string property;  // lower case
    std::string value;
    // Working state: settleImportance turns it into an order of declarations and clears it, and
    // write() does not print it.
    bool important = false;
    std::size_t offset = 0;
    // An important declaration that is not written (its var() does not resolve): it holds its
    // place until the later normal declarations it wins over are left out.
    bool unwritten = false;
};

// One rule of the output. Several rules and selectors of the sheet can feed it when they lead to
// the same name. The order of its declarations carries meaning, for the last one of a property
// wins.
struct Style {
    std::string name;
    std::string selector;  // the first selector written for it
    // What classifySelector gives as the element; setKind asks for its display in a document.
    std::string element;
    StyleKind kind = StyleKind::fromSheet;
    std::vector<OutDeclaration> declarations;
    // The rule that first made the style; entries about the style as a whole point here.
    std::size_t offset = 0;
};

// Whether every longhand `later` sets is one `earlier` sets.
bool setsOnlyWhatItSets(std::string_view later, std::string_view earlier) {
    // The test has a direction: with "margin" earlier and "margin-left" later it holds, the other
    // way round it does not, since "margin" also sets three other sides.
    const auto covered = longhandsOf(earlier);
    return std::ranges::all_of(longhandsOf(later), [&](std::string_view l) {
        return std::ranges::find(covered, l) != covered.end();
    });
}

// Whether the two have a longhand in common. Unlike setsOnlyWhatItSets this is symmetric, and
// equal names overlap whatever longhandsOf gives for them.
bool overlaps(std::string_view a, std::string_view b) {
    if (a == b) {
        return true;
    }
    const auto left = longhandsOf(a);
    const auto right = longhandsOf(b);
    return std::ranges::any_of(
        left, [&](std::string_view l) { return std::ranges::find(right, l) != right.end(); });
}

// Good for one run: run() fills the members and moves the result out. The sheet's text and the
// options are held by view and reference, so both must outlive the object.
class Adapter {
  public:
    Adapter(std::string_view css, const AdaptOptions& options)
        : css_(css), options_(options), lines_(css) {}

    AdaptResult run() {
        // Must stay alive to the end of run(), since flat_ points at declarations inside it.
        const std::vector<Rule> rules = parseStyleSheet(css_);
        for (const Rule& rule : rules) {
            topLevel(rule);
        }
        // Needs the whole sheet flattened first, because a var() may be used before the rule that
        // defines its property.
        collectCustomProperties();
        leftToRight_ = horizontalLeftToRight();
        // A size given in the options wins, and the sheet is then not searched. The sheet's own
        // size may hold a var(), so the custom properties have to be collected by now.
        rootPoints_ = options_.rootPoints ? *options_.rootPoints : sheetRootPoints();
        for (const FlatRule& rule : flat_) {
            addRule(rule);
        }
        // Has to come before settleImportance, which clears the important flags that this step
        // selects by.
        applyUniversal();
        for (Style& style : styles_) {
            settleImportance(style);
            // The placeholders have done their work once the style is settled; they must be gone
            // before displays are read and the text is written.
            std::erase_if(style.declarations, [](const OutDeclaration& d) { return d.unwritten; });
        }
        // Between settling and setKind on purpose: a display that was dropped must not count, nor
        // one that setKind adds itself.
        indexCompounds();
        for (Style& style : styles_) {
            setKind(style);
        }
        write();
        // In order of position, each place's entries in the order adapt made them.
        const auto byPosition = [](const Entry& a, const Entry& b) {
            return a.line != b.line ? a.line < b.line : a.column < b.column;
        };
        std::ranges::stable_sort(result_.changes, byPosition);
        std::ranges::stable_sort(result_.findings, byPosition);
        // A member is not moved implicitly on return; without std::move the lists and the text
        // would be copied.
        return std::move(result_);
    }

  private:
    // The codes this class passes here stand in entryCodes with false, those it passes to
    // finding() with true. A new code belongs in that table as well.
    void change(std::string code, std::size_t offset, std::string detail) {
        add(result_.changes, std::move(code), offset, std::move(detail));
    }

    void finding(std::string code, std::size_t offset, std::string detail) {
        add(result_.findings, std::move(code), offset, std::move(detail));
    }

    // An entry the same as an earlier one (a declaration shared by several selectors) is told once.
    void add(std::vector<Entry>& list, std::string code, std::size_t offset, std::string detail) {
        // emplace copies the code and the detail, so both are still whole when they are moved
        // below. Entries at one offset that differ in code or detail are kept apart.
        if (!told_.emplace(code, offset, detail).second) {
            return;
        }
        const auto [line, column] = lines_.at(offset);
        list.push_back({std::move(code), line, column, std::move(detail)});
    }

    // A null parent tells atRule, and an empty list tells styleRule, that nothing encloses the
    // rule.
    void topLevel(const Rule& rule) {
        if (rule.atRule) {
            atRule(rule, nullptr);
            return;
        }
        styleRule(rule, {});
    }

    // An at-rule at the top, or inside the style rule of `parent`.
    void atRule(const Rule& rule, const std::vector<std::string>* parent) {
        // Used for the entries only; the decisions below work on the name and the prelude's
        // tokens.
        const std::string head =
            "@" + rule.atName + (rule.prelude.empty() ? "" : " " + tokensText(rule.prelude));
        // An "@media" without a block passes by here and ends as "at-rule-left-out" below.
        if (rule.atName == "media" && rule.hasBlock) {
            // Returning without unwrapping keeps the block out of flat_ altogether, so its custom
            // properties, direction and root font size have no say either.
            if (!mediaApplies(rule.prelude, options_.medium)) {
                finding("media-left-out", rule.offset,
                        "\"" + head + "\" does not apply to the medium; its rules are left out");
                return;
            }
            change("media-unwrapped", rule.offset,
                   "the rules of \"" + head + "\" are taken out of it");
            unwrap(rule, parent);
            return;
        }
        if (rule.atName == "supports" && rule.hasBlock) {
            const SupportsAnswer answer = evaluateSupports(rule.prelude);
            // A false condition and one that cannot be decided are both left out; only the wording
            // differs, and the problem is named for the undecided case alone.
            if (answer.truth != Truth::yes) {
                finding(
                    "supports-left-out", rule.offset,
                    "\"" + head + "\" is left out: " +
                        (answer.truth == Truth::no
                             ? std::string("its condition is false in a browser")
                             : "adapt cannot tell whether a browser supports " + answer.problem));
                return;
            }
            change("supports-unwrapped", rule.offset,
                   "the rules of \"" + head + "\" are taken out of it: its condition is true");
            unwrap(rule, parent);
            return;
        }
        // Reached by every other at-rule, such as "@import" or "@font-face"; what its block holds
        // goes with it.
        finding("at-rule-left-out", rule.offset,
                "\"" + head + "\" is left out: the host has nothing for it");
    }

    // The rules of a conditional block that applies, at the top or in the style rule of
    // `parent`.
    void unwrap(const Rule& rule, const std::vector<std::string>* parent) {
        // Inside a style rule the block may hold declarations directly, which belong to the
        // parent's selectors. At the top there is no selector to give them to, so only the rules
        // are taken.
        if (parent != nullptr) {
            blockItems(rule.items, *parent, rule.offset);
            return;
        }
        for (const BlockItem& item : rule.items) {
            if (item.rule) {
                topLevel(*item.rule);
            }
        }
    }

    // Flattens one style rule and, through blockItems, the rules nested in it. The selectors made
    // whole here are the parents of the next level.
    void styleRule(const Rule& rule, const std::vector<std::string>& parent) {
        std::vector<std::string> selectors = splitSelectorList(rule.prelude);
        if (!parent.empty()) {
            // Tested before anything is built: 64 parents with 64 selectors make 4096 and pass,
            // with 65 they make 4160 and the rule is left out. The return also leaves out whatever
            // is nested deeper.
            if (parent.size() * selectors.size() > maxFlatSelectors) {
                finding("selector-left-out", rule.offset,
                        "the nested rule \"" + tokensText(rule.prelude) +
                            "\" is left out: with its parents it makes more than " +
                            std::to_string(maxFlatSelectors) + " selectors");
                return;
            }
            std::vector<std::string> whole;
            std::size_t length = 0;
            for (const std::string& p : parent) {
                for (const std::string& s : selectors) {
                    // The parents form the outer loop: "a, b" around ".x, .y" gives a with .x, a
                    // with .y, b with .x, b with .y.
                    whole.push_back(nestedSelector(p, s));
                    length += whole.back().size();
                }
                // Looked at once for each parent, so building stops soon after the bound is passed
                // instead of at the end of the product.
                if (length > maxFlatSelectorText) {
                    finding("selector-left-out", rule.offset,
                            "the nested rule \"" + tokensText(rule.prelude) +
                                "\" is left out: with its parents its selectors grow beyond " +
                                std::to_string(maxFlatSelectorText) + " characters");
                    return;
                }
            }
            selectors = std::move(whole);
            change("nesting-flattened", rule.offset,
                   "the nested rule \"" + tokensText(rule.prelude) + "\" is written as \"" +
                       joined(selectors) + "\"");
        }
        blockItems(rule.items, selectors, rule.offset);
    }

    static std::string joined(const std::vector<std::string>& selectors) {
        std::string out;
        for (const std::string& s : selectors) {
            out += (out.empty() ? "" : ", ") + s;
        }
        return out;
    }

    void blockItems(const std::vector<BlockItem>& items, const std::vector<std::string>& selectors,
                    std::size_t offset) {
        // The block's own declarations go into one flat rule ahead of its nested rules, also those
        // written after a nested rule. The offset serves the entries about the rule as a whole.
        FlatRule flat{selectors, {}, offset};
        for (const BlockItem& item : items) {
            if (item.declaration) {
                flat.declarations.push_back(item.declaration.get());
            }
        }
        // A block that only holds rules adds nothing to flat_, so each flat rule has at least one
        // declaration.
        if (!flat.declarations.empty()) {
            flat_.push_back(std::move(flat));
        }
        for (const BlockItem& item : items) {
            if (!item.rule) {
                continue;
            }
            if (item.rule->atRule) {
                // The whole selectors are passed on, so that declarations directly inside a nested
                // "@media" still find the elements they apply to.
                atRule(*item.rule, &selectors);
            } else {
                styleRule(*item.rule, selectors);
            }
        }
    }

    // The custom properties of each selector, each the winner of its cascade: an important
    // declaration over a normal one, then ":root" over "html" (it is more specific), else the
    // later one.
    void collectCustomProperties() {
        // The rank of the value now held, by scope and then by property name. It is needed only
        // while collecting; later passes read just the winners.
        std::unordered_map<std::string, std::unordered_map<std::string, int>> ranks;
        for (const FlatRule& rule : flat_) {
            for (const std::string& selector : rule.selectors) {
                const bool pseudoRoot = selector == ":root";
                const bool root = pseudoRoot || asciiLower(selector) == "html";
                for (const Declaration* declaration : rule.declarations) {
                    if (!isCustomPropertyName(declaration->name)) {
                        continue;
                    }
                    // Importance outweighs specificity: "html" has 0, ":root" 1, "html" with
                    // !important 2 and ":root" with !important 3. Any other selector has 0 or 2.
                    const int rank = (declaration->important ? 2 : 0) + (pseudoRoot ? 1 : 0);
                    // ":root" and "html" name the same element, so their declarations compete in
                    // one scope; any other selector has a scope under its text as written.
                    const std::string scopeName = root ? std::string(":root") : selector;
                    const auto [known, isNew] =
                        ranks[scopeName].try_emplace(declaration->name, rank);
                    // Only a higher rank holds its place; at equal rank the later declaration
                    // replaces the earlier one.
                    if (!isNew && known->second > rank) {
                        continue;
                    }
                    known->second = rank;
                    // addRule looks scopes_ up by the same written text. The root's properties go
                    // to root_ instead, which every substitution can fall back on.
                    CustomScope& scope = root ? root_ : scopes_[selector];
                    scope[declaration->name] = declaration->value;
                }
            }
        }
    }

    // Logical properties are the physical ones of text that runs left to right, top to bottom,
    // as a document's does unless its sheet turns some of it round: a sheet that sets any other
    // direction or writing mode keeps them as written.
    bool horizontalLeftToRight() const {
        // One such declaration anywhere decides for the whole sheet, whichever elements it applies
        // to.
        for (const FlatRule& rule : flat_) {
            for (const Declaration* declaration : rule.declarations) {
                const std::string name = asciiLower(declaration->name);
                if (name != "direction" && name != "writing-mode") {
                    continue;
                }
                const std::string text = asciiLower(tokensText(declaration->value));
                // The value is compared as written, before any var() is resolved, so "direction:
                // var(--d)" or "inherit" counts as another direction.
                if (text != (name == "direction" ? "ltr" : "horizontal-tb")) {
                    return false;
                }
            }
        }
        return true;
    }

    // The root element's font size as the sheet gives it, in points: the winner of its cascade
    // among the rules of ":root" and "html", when it is an absolute length, or a percentage, em
    // or rem of the initial 16px (12pt); else 12.
    double sheetRootPoints() {
        const Declaration* winner = nullptr;
        // Below the lowest rank, 0, so that the first declaration found is taken.
        int winnerRank = -1;
        for (const FlatRule& rule : flat_) {
            for (const std::string& selector : rule.selectors) {
                const bool pseudoRoot = selector == ":root";
                if (!pseudoRoot && asciiLower(selector) != "html") {
                    continue;
                }
                for (const Declaration* declaration : rule.declarations) {
                    if (asciiLower(declaration->name) != "font-size") {
                        continue;
                    }
                    const int rank = (declaration->important ? 2 : 0) + (pseudoRoot ? 1 : 0);
                    // With ">=" the later of two declarations of equal rank wins, as in the
                    // cascade.
                    if (rank >= winnerRank) {
                        winner = declaration;
                        winnerRank = rank;
                    }
                }
            }
        }
        constexpr double initial = 12;
        if (winner == nullptr) {
            return initial;
        }
        // No scope of its own is passed, since the root element's custom properties are those in
        // root_.
        const Substitution substitution = substitute(winner->value, nullptr, root_);
        // Only a single token can be read as a size here; a value of several tokens falls back to
        // 12.
        if (!substitution.resolved || substitution.value.size() != 1) {
            return initial;
        }
        const Token& size = substitution.value.front();
        std::optional<double> points;
        if (size.type == TokenType::percentage) {
            // "62.5%" gives 12 * 62.5 / 100 = 7.5 points.
            points = initial * size.number / 100;
        } else if (size.type == TokenType::dimension) {
            const std::string unit = asciiLower(size.value);
            if (unit == "em" || unit == "rem") {
                // On the root element both units refer to the initial size, so "1.25em" and
                // "1.25rem" are 15 points.
                points = initial * size.number;
            } else if (const auto per = pointsPer(unit, initial)) {
                points = size.number * *per;
            }
        }
        // A keyword such as "large" is neither a percentage nor a dimension and leaves no points.
        // Zero and negative sizes are refused as well, since every rem is multiplied by this
        // number.
        if (!points || *points <= 0) {
            return initial;
        }
        change("root-size-read", winner->offset,
               "1rem is " + numberText(*points) + "pt: the root element's font size is \"" +
                   tokensText(substitution.value) + "\"");
        return *points;
    }

    // Finds the style of that name or makes it. The reference points into styles_, so it may
    // dangle after the next call that adds a style; addRule is done with it by then.
    Style& styleNamed(const std::string& name, const std::string& selector,
                      const std::string& element, StyleKind kind, std::size_t offset) {
        const auto found = styleIndex_.find(name);
        if (found != styleIndex_.end()) {
            Style& style = styles_[found->second];
            // Told once for each further rule. Two selectors of one rule that lead to the same
            // name have the same rule number and are not a merge.
            if (lastRuleOf_[found->second] != ruleNumber_) {
                change("rules-merged", offset,
                       "this rule of \"" + name + "\" is written into the style's first rule");
                lastRuleOf_[found->second] = ruleNumber_;
            }
            // A kind the map asks for stays, even when a later selector of the same style comes
            // without one.
            if (kind != StyleKind::fromSheet) {
                style.kind = kind;
            }
            return style;
        }
        // Taken before the push, when the size is the index the new style will have. lastRuleOf_
        // grows in the same step to stay parallel to styles_.
        styleIndex_.emplace(name, styles_.size());
        lastRuleOf_.push_back(ruleNumber_);
        styles_.push_back({name, selector, element, kind, {}, offset});
        return styles_.back();
    }

    void addRule(const FlatRule& rule) {
        // Raised before any style is looked up, so the numbers start at 1 and tell the selectors
        // of this rule from those of earlier ones.
        ++ruleNumber_;
        for (const Declaration* declaration : rule.declarations) {
            if (isCustomPropertyName(declaration->name)) {
                change("custom-property-removed", declaration->offset,
                       "\"" + declaration->name + "\" is left out: its uses are resolved");
            }
        }
        const bool onlyCustom = std::ranges::all_of(
            rule.declarations, [](const Declaration* d) { return isCustomPropertyName(d->name); });
        // Such a rule has nothing to write: going on would make an empty style or report selectors
        // that lose nothing.
        if (onlyCustom) {
            return;
        }
        if (rule.selectors.size() > 1) {
            change("selector-list-split", rule.offset,
                   "\"" + joined(rule.selectors) + "\" is written as one rule a selector");
        }
        for (const std::string& written : rule.selectors) {
            // The root element is the document's html element.
            const std::string selector = written == ":root" ? std::string("html") : written;
            std::string name = selector;
            std::string element;
            StyleKind kind = StyleKind::fromSheet;
            const SelectorUse use = classifySelector(selector);
            element = use.element;
            // Looked up by the text as written, so a map entry for ":root" is found under that
            // name, not under "html". A mapped selector gets its style even where it could not
            // name one itself.
            if (const auto mapped = options_.map.find(written); mapped != options_.map.end()) {
                name = mapped->second.name;
                kind = mapped->second.kind;
            } else if (!use.namesStyle) {
                finding("selector-left-out", rule.offset,
                        "\"" + selector + "\" is left out: " + use.problem);
                // Leaves out this selector alone; the others of the list still get the
                // declarations.
                continue;
            }
            Style& style = styleNamed(name, selector, element, kind, rule.offset);
            const CustomScope* own = nullptr;
            // Finds nothing for ":root" and "html", whose properties are in root_; the pointer
            // then stays null.
            if (const auto scope = scopes_.find(written); scope != scopes_.end()) {
                own = &scope->second;
            }
            for (const Declaration* declaration : rule.declarations) {
                if (!isCustomPropertyName(declaration->name)) {
                    addDeclaration(style, *declaration, own);
                }
            }
        }
    }

    // Checks the name, resolves each var(), turns logical properties into physical ones and hands
    // every resulting pair to addValue. `written` keeps the declaration as the sheet has it, for
    // the entries.
    void addDeclaration(Style& style, const Declaration& declaration, const CustomScope* own) {
        const std::string property = asciiLower(declaration.name);
        const std::string written = property + ": " + tokensText(declaration.value);
        // The filter drops the other characters of a name: "_height" would be its height,
        // where a browser knows no such property.
        if (!std::ranges::all_of(property, [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
            })) {
            finding("property-left-out", declaration.offset,
                    "\"" + written +
                        "\" is left out: the filter would read its name as "
                        "another property's");
            return;
        }
        Tokens value = declaration.value;
        const Substitution substitution = substitute(value, own, root_);
        if (!substitution.resolved) {
            finding("var-unresolved", declaration.offset,
                    "\"" + written + "\" is left out: " + substitution.problem +
                        " and nothing falls back, so it is invalid in a browser too");
            // In a browser the invalid declaration still wins the cascade and leaves the property
            // unset, so the earlier ones it beats must not come back to life in the filter.
            unsetEarlier(style, property, declaration.important, declaration.offset,
                         "\"" + written + "\", invalid at computed-value time,");
            if (declaration.important) {
                // The last `true` marks it unwritten: settleImportance lets it beat later normal
                // declarations, then run() removes it.
                style.declarations.push_back(
                    {property, tokensText(declaration.value), true, declaration.offset, true});
            }
            return;
        }
        if (substitution.changed) {
            value = substitution.value;
            change("var-resolved", declaration.offset,
                   "\"" + written + "\" is \"" + property + ": " + tokensText(value) + "\"");
        }
        if (leftToRight_) {
            std::vector<PhysicalDeclaration> physical = physicalOf(property, value);
            // An empty list means there is nothing to translate, and the declaration goes on under
            // its own name.
            if (!physical.empty()) {
                std::string text;
                for (const PhysicalDeclaration& p : physical) {
                    // The first pair brings the opening quote and the entry below adds the closing
                    // one, so several pairs stand inside one pair of quotes.
                    text += (text.empty() ? "\"" : "; ") + std::string(p.property) + ": " +
                            tokensText(p.value);
                }
                change("logical-written", declaration.offset,
                       "\"" + property + ": " + tokensText(value) + "\" is " + text +
                           "\": the text runs left to right");
                for (PhysicalDeclaration& p : physical) {
                    addValue(style, declaration, std::string(p.property), std::move(p.value),
                             written);
                }
                return;
            }
        }
        addValue(style, declaration, property, std::move(value), written);
    }

    // The rest of addDeclaration, for one property and its value with every var() resolved.
    void addValue(Style& style, const Declaration& declaration, const std::string& property,
                  Tokens value, const std::string& written) {
        // Takes the root size because a rem becomes points here; run() must have set rootPoints_
        // before any declaration arrives.
        ValueRewrite rewrite = rewriteValue(property, std::move(value), rootPoints_);
        for (Note& note : rewrite.changes) {
            change(std::move(note.code), declaration.offset, std::move(note.detail));
        }
        for (Note& note : rewrite.findings) {
            finding(std::move(note.code), declaration.offset, std::move(note.detail));
        }
        std::string text = tokensText(rewrite.value);
        if (text.empty()) {
            finding("value-left-out", declaration.offset,
                    "\"" + written + "\" is left out: its value is empty");
            return;
        }
        // Tested on the final text, after substitution and rewriting, since a var() may have
        // brought these characters in.
        if (text.find_first_of(";{}") != std::string::npos ||
            text.find("/*") != std::string::npos) {
            finding("value-left-out", declaration.offset,
                    "\"" + written +
                        "\" is left out: the filter would end the declaration "
                        "or the block inside its value");
            return;
        }
        // Only the entry is made here. The flag stays on the declaration until settleImportance
        // has used it.
        if (declaration.important) {
            change("important-removed", declaration.offset,
                   "\"!important\" is taken off \"" + written + "\"");
        }
        // The declaration itself is still written in both cases. Earlier ones are cleared before
        // it joins the list, for otherwise it would be found there as one of them and be removed
        // too.
        if (leavesUnset(property, rewrite.value)) {
            unsetEarlier(style, property, declaration.important, declaration.offset,
                         "\"" + property + ": " + text + "\", which the filter does not take,");
        } else if (paintsNothing(property, rewrite.value)) {
            unsetEarlier(style, property, declaration.important, declaration.offset,
                         "\"" + property + ": " + text + "\", which paints nothing,");
        }
        style.declarations.push_back(
            {property, std::move(text), declaration.important, declaration.offset});
    }

    // A later declaration of `property` that the filter does not take (a var() that does not
    // resolve, a colour it reads as none) leaves the property unset for the host, as the browser
    // has it: the earlier declarations of the style that it wins over are left out, for the
    // filter would otherwise let them win. One that sets more than `property` stays, and where
    // the property is one without inheritance whose initial value the filter reads, that value
    // is written after it.
    void unsetEarlier(Style& style, std::string_view property, bool important, std::size_t offset,
                      const std::string& why) {
        std::vector<OutDeclaration>& list = style.declarations;
        std::vector<std::string_view> initials;
        // The index moves on only when nothing was erased, because an erase brings the next
        // declaration to the same place.
        for (std::size_t j = 0; j < list.size();) {
            OutDeclaration& earlier = list[j];
            // An earlier important declaration is not beaten by a normal one and stays, as does
            // one that shares no longhand.
            if ((earlier.important && !important) || !overlaps(earlier.property, property)) {
                ++j;
                continue;
            }
            // A later "margin" removes an earlier "margin-left". A later "margin-left" cannot
            // remove "margin", which sets three more sides, so that one stays and the shared
            // longhand is collected below.
            if (setsOnlyWhatItSets(earlier.property, property)) {
                finding("unset-earlier", earlier.offset,
                        "\"" + earlier.property + ": " + earlier.value + "\" is left out: " + why +
                            " wins over it in a browser");
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(j));
                continue;
            }
            const auto covered = longhandsOf(earlier.property);
            for (const std::string_view longhand : longhandsOf(property)) {
                // Only longhands both of them set, and each once, even when two earlier shorthands
                // give it.
                if (std::ranges::find(covered, longhand) != covered.end() &&
                    std::ranges::find(initials, longhand) == initials.end()) {
                    initials.push_back(longhand);
                }
            }
            ++j;
        }
        // Runs after the walk, because adding to the list could move its elements and would let
        // the walk meet its own additions.
        for (const std::string_view longhand : initials) {
            const std::string_view initial = initialValueOf(longhand);
            if (initial.empty()) {
                finding("unset-earlier", offset,
                        "\"" + std::string(longhand) +
                            "\" keeps what an earlier shorthand gives it for the host: " + why +
                            " wins over that in a browser, which the filter has no value for");
                continue;
            }
            change("initial-written", offset,
                   "\"" + std::string(longhand) + ": " + std::string(initial) +
                       "\" is written: " + why + " leaves it at its initial value in a browser");
            // Takes over the importance and the position of the declaration it stands for, so it
            // meets later ones with the same strength.
            list.push_back({std::string(longhand), std::string(initial), important, offset});
        }
    }

    // The important declarations of "*" win over every normal declaration of an element, each
    // style's included: they go before the style's own declarations of the same properties,
    // where settleImportance lets them win as in a single rule. A style whose own important
    // declaration covers the property keeps it, for it is more specific.
    void applyUniversal() {
        const auto found = styleIndex_.find("*");
        // The name alone is not enough: the map can give the name "*" to the style of another
        // selector.
        if (found == styleIndex_.end() || styles_[found->second].selector != "*") {
            return;
        }
        std::vector<OutDeclaration> universal;
        for (const OutDeclaration& declaration : styles_[found->second].declarations) {
            // Normal declarations of "*" stay in its own style: it has the lowest specificity, so
            // they do not beat a style's own.
            if (declaration.important) {
                universal.push_back(declaration);
            }
        }
        if (universal.empty()) {
            return;
        }
        for (std::size_t index = 0; index < styles_.size(); ++index) {
            if (index == found->second) {
                continue;
            }
            Style& style = styles_[index];
            std::vector<OutDeclaration> added;
            for (const OutDeclaration& u : universal) {
                // Where the style sets nothing that overlaps, there is nothing to win over and the
                // rule of "*" does the work by itself.
                const bool declared = std::ranges::any_of(
                    style.declarations,
                    [&](const OutDeclaration& d) { return overlaps(d.property, u.property); });
                // One important declaration of the style has to cover all that `u` sets. If `u` is
                // "margin" and the style has only "margin-left" important, `u` is still added, and
                // the later "margin-left" keeps its side.
                const bool ownWins =
                    std::ranges::any_of(style.declarations, [&](const OutDeclaration& d) {
                        return d.important && setsOnlyWhatItSets(u.property, d.property);
                    });
                if (declared && !ownWins) {
                    added.push_back(u);
                }
            }
            if (added.empty()) {
                continue;
            }
            for (const OutDeclaration& u : added) {
                change("universal-applied", style.offset,
                       "\"" + u.property + ": " + u.value +
                           " !important\" of \"*\" is written into \"" + style.name +
                           "\": it wins over the style's own \"" + u.property + "\" in a browser");
            }
            // At the front, since settleImportance compares an important declaration with those
            // after it. For "color: red" important on "*" and "color: blue" in "p", red comes
            // first in "p" and blue is then left out.
            style.declarations.insert(style.declarations.begin(), added.begin(), added.end());
        }
    }

    // What the filter reads in order, the last declaration of a property winning, gives what
    // a browser applies: a normal declaration an earlier important one wins over is left out,
    // or, when it sets more than that property, the important one moves after it.
    void settleImportance(Style& style) {
        std::vector<OutDeclaration>& list = style.declarations;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!list[i].important) {
                continue;
            }
            // Equal to i as long as nothing calls for a move.
            std::size_t lastOverlap = i;
            for (std::size_t j = i + 1; j < list.size();) {
                if (!overlaps(list[i].property, list[j].property)) {
                    ++j;
                    continue;
                }
                // A later important declaration wins over this one from here on.
                if (list[j].important) {
                    // Stopping here also keeps this declaration from being moved past the
                    // important one that beats it.
                    break;
                }
                if (setsOnlyWhatItSets(list[j].property, list[i].property)) {
                    finding("important-decided", list[j].offset,
                            "\"" + list[j].property + ": " + list[j].value + "\" is left out: \"" +
                                list[i].property + ": " + list[i].value +
                                " !important\" wins over it in a browser");
                    // The erased place lies after i, and lastOverlap is before it, so both indexes
                    // stay right.
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(j));
                    continue;
                }
                // For an important "margin-left" followed by "margin", the shorthand must stay for
                // its other three sides, so "margin-left" has to come after it.
                lastOverlap = j;
                ++j;
            }
            // A placeholder is not moved: it has no text to write and is erased right after this
            // pass.
            if (lastOverlap != i && !list[i].unwritten) {
                change("important-moved", list[i].offset,
                       "\"" + list[i].property + ": " + list[i].value + "\" is written after \"" +
                           list[lastOverlap].property + ": " + list[lastOverlap].value +
                           "\", which it wins over");
                OutDeclaration moved = std::move(list[i]);
                // Cleared before it goes back in, or the loop would take it up again at its new
                // place.
                moved.important = false;
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                // The erase shifted everything after i down by one, so this index is now the place
                // just behind the overlapping declaration. With i = 0 and lastOverlap = 2, that
                // declaration slides to 1 and the moved one lands at 2.
                list.insert(list.begin() + static_cast<std::ptrdiff_t>(lastOverlap),
                            std::move(moved));
                // Another declaration has slid into place i and must be looked at too. At i = 0
                // the unsigned index wraps round and the loop's ++i brings it back to 0.
                --i;
                continue;
            }
            list[i].important = false;
        }
    }

    // The last display decides. If the filter does not read its value the result is empty, even
    // when an earlier one was readable. The view points into the style's declarations and ends
    // with them.
    static std::string_view readDisplay(const Style& style) {
        std::string_view display;
        for (const OutDeclaration& declaration : style.declarations) {
            if (declaration.property == "display") {
                display = declaration.value;
            }
        }
        return std::ranges::find(filterDisplays, display) != filterDisplays.end()
                   ? display
                   : std::string_view{};
    }

    // Unlike readDisplay this counts any value, so a display the filter does not know still keeps
    // setKind from adding one to an unmapped style.
    static bool declaresDisplay(const Style& style) {
        return std::ranges::any_of(style.declarations,
                                   [](const OutDeclaration& d) { return d.property == "display"; });
    }

    // A compound selector as the set of what it requires: its type (none for "*") and its
    // classes and ids, sorted, so that ".b.a" and ".a.b" are one.
    struct Compound {
        std::string element;
        std::vector<std::string> parts;
    };

    static Compound compoundOf(std::string_view selector) {
        Compound out;
        std::size_t at = 0;
        while (at < selector.size() && selector[at] != '.' && selector[at] != '#') {
            ++at;
        }
        // Type names are compared without regard to case, as HTML does; classes and ids keep
        // theirs.
        out.element = asciiLower(selector.substr(0, at));
        if (out.element == "*") {
            out.element.clear();
        }
        while (at < selector.size()) {
            // Steps over the "." or "#" but keeps it in the part: "P.b.a.b" gives the element "p"
            // and the parts ".a" and ".b".
            const std::size_t start = at++;
            while (at < selector.size() && selector[at] != '.' && selector[at] != '#') {
                ++at;
            }
            out.parts.emplace_back(selector.substr(start, at - start));
        }
        std::ranges::sort(out.parts);
        // unique removes only neighbours, so it needs the sort before it. Without it ".a.a" and
        // ".a" would have different keys.
        out.parts.erase(std::unique(out.parts.begin(), out.parts.end()), out.parts.end());
        return out;
    }

    // Each part brings its own "." or "#", so no separator is needed. The parts must be sorted, or
    // equal compounds would get unequal keys; "*" has the empty key.
    static std::string compoundKey(const std::string& element,
                                   const std::vector<std::string>& parts) {
        std::string key = element;
        for (const std::string& part : parts) {
            key += part;
        }
        return key;
    }

    void indexCompounds() {
        for (std::size_t i = 0; i < styles_.size(); ++i) {
            if (!declaresDisplay(styles_[i])) {
                continue;
            }
            // Uses the selector first written for the style, not its name, which the map may have
            // chosen freely.
            const Compound compound = compoundOf(styles_[i].selector);
            displayed_.insert(compoundKey(compound.element, compound.parts));
        }
    }

    // Whether a rule of another selector that matches every element this style's selector
    // matches (".x" and "a" for "a.x", "*" for all) gives them a display: the browser then
    // computes that one, which a display added here would override.
    bool displayFromAnother(const Style& style) const {
        if (displayed_.empty()) {
            return false;
        }
        const Compound compound = compoundOf(style.selector);
        // A compound of more parts than this is seldom written; its subsets are not tried.
        constexpr std::size_t maxParts = 8;
        // Answering yes is the cautious side: setKind then adds no display.
        if (compound.parts.size() > maxParts) {
            return true;
        }
        // Each bit of the mask picks one part, so eight parts make 256 subsets, each tried with
        // and without the element. For "a.x" the keys are "a", the empty key of "*", "a.x" and
        // ".x". Subsets of a sorted list are sorted, so they match the stored keys.
        const std::size_t subsets = std::size_t{1} << compound.parts.size();
        for (std::size_t mask = 0; mask < subsets; ++mask) {
            std::vector<std::string> parts;
            for (std::size_t bit = 0; bit < compound.parts.size(); ++bit) {
                if ((mask >> bit & 1) != 0) {
                    parts.push_back(compound.parts[bit]);
                }
            }
            for (const std::string& element : {compound.element, std::string()}) {
                if (displayed_.contains(compoundKey(element, parts))) {
                    return true;
                }
                // Without a type both entries of the list are the same, so one lookup is enough.
                if (element.empty()) {
                    break;
                }
            }
        }
        return false;
    }

    // Gives a style the display that makes it the kind it should be. A mapped kind is enforced
    // over the sheet's display; otherwise one is added only where no rule found here gives the
    // element another.
    void setKind(Style& style) {
        // Such a style is not written, and the offset taken below needs a first declaration.
        if (style.declarations.empty()) {
            return;
        }
        const std::string_view display = readDisplay(style);
        std::string wanted;
        if (style.kind == StyleKind::paragraph) {
            // Empty stands for no display or one the filter does not read. Others, such as
            // "table-cell" or "list-item", are left as the sheet has them.
            if (display.empty() || display == "inline" || display == "none") {
                wanted = "block";
            }
        } else if (style.kind == StyleKind::character) {
            if (display != "inline") {
                wanted = "inline";
            }
        } else if (!declaresDisplay(style) && !displayFromAnother(style)) {
            // Only where the element keeps the display a document gives it, so that adding it
            // changes nothing in a browser.
            const std::string_view element = documentDisplay(style.element);
            // A block element with padding and no display would be a table cell to the filter, so
            // its own display is written out. Without a cell property it needs none.
            const bool cellLike = std::ranges::any_of(
                style.declarations,
                [](const OutDeclaration& d) { return isCellProperty(d.property); });
            if (element == "inline") {
                wanted = "inline";
            } else if ((element == "block" || element == "list-item") && cellLike) {
                wanted = std::string(element);
            }
        }
        if (wanted.empty()) {
            return;
        }
        // Read before the erase, which can empty the list when display was all the style had.
        const std::size_t at = style.declarations.front().offset;
        // The kind the map asks for replaces the display the sheet gives: one display a style.
        std::erase_if(style.declarations,
                      [](const OutDeclaration& d) { return d.property == "display"; });
        change("kind-set", at,
               "\"" + style.name + "\" gets \"display: " + wanted + "\", which makes it a " +
                   (wanted == "inline" ? "character" : "paragraph") + " style");
        style.declarations.push_back({"display", wanted, false, at});
    }

    // Writes the styles in the order they first appeared, under their names, which for mapped
    // selectors are the map's. Only styles with declarations count in the result.
    void write() {
        std::string& out = result_.css;
        for (const Style& style : styles_) {
            if (style.declarations.empty()) {
                change("style-left-empty", style.offset,
                       "\"" + style.name + "\" is not written: none of its declarations is left");
                continue;
            }
            out += style.name;
            out += " {\n";
            for (const OutDeclaration& declaration : style.declarations) {
                out += "  ";
                out += declaration.property;
                out += ": ";
                out += declaration.value;
                out += ";\n";
            }
            out += "}\n";
            ++result_.styles;
        }
    }

    std::string_view css_;
    const AdaptOptions& options_;
    LineIndex lines_;
    AdaptResult result_;
    // Code, offset and detail of every entry made so far, for both lists.
    std::set<std::tuple<std::string, std::size_t, std::string>> told_;
    std::vector<FlatRule> flat_;
    CustomScope root_;
    double rootPoints_ = 12;
    bool leftToRight_ = true;
    // Custom properties by selector text, without the root's. It does not change after
    // collectCustomProperties, so addRule can hold pointers into it.
    std::unordered_map<std::string, CustomScope> scopes_;
    std::vector<Style> styles_;
    // Holds indexes, not pointers, because styles_ moves its elements as it grows.
    std::unordered_map<std::string, std::size_t> styleIndex_;
    // Parallel to styles_: the number of the last flat rule that wrote into each.
    std::vector<std::size_t> lastRuleOf_;
    std::size_t ruleNumber_ = 0;
    // The compounds (compoundKey) whose style declares a display.
    std::unordered_set<std::string> displayed_;
};

}  // namespace

AdaptResult adaptSheet(std::string_view css, const AdaptOptions& options) {
    // A fresh Adapter for each call, so nothing carries over from one sheet to the next.
    return Adapter(css, options).run();
}

}  // namespace telvo::adapt
