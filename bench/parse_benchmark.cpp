// Parsing speed over a generated style sheet of about 10 MB.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "css/model_factory.h"
#include "css/parse_style_sheet.h"
#include "css/properties.h"
#include "css/stylesheet.h"

namespace {

using telvo::css::DeclarationList;

constexpr std::string_view elements[] = {"div",  "p",       "ul",  "li",     "a",
                                         "span", "h1",      "h2",  "td",     "table",
                                         "img",  "section", "nav", "header", "footer"};
constexpr std::string_view classes[] = {"content", "nav-bar",     "item",         "active", "note",
                                        "sidebar", "btn-primary", "footer-links", "title"};
// The entries carry no semicolon or indentation, which generateSheet adds. They mix shorthands,
// quoted names, functions with commas, a url and an !important, so that the parser meets varied
// values.
constexpr std::string_view declarations[] = {
    "color: #333333",
    "background-color: rgb(250, 250, 250)",
    "font-family: 'Helvetica Neue', Arial, sans-serif",
    "font-size: 12pt",
    "font: bold 14px/1.5 Georgia, serif",
    "margin: 0 auto 10px",
    "padding: 4px 8px",
    "border: 1px solid #cccccc",
    "border-left-width: thin",
    "line-height: 1.4",
    "text-align: center",
    "text-decoration: underline",
    "display: block",
    "width: 50%",
    "background: url(images/back.png) no-repeat",
    "margin-top: 1.5em !important",
};

// Rules of one to three selectors with combinators, classes and ids, three to seven
// declarations on their own indented lines, and a comment every few rules.
std::string generateSheet(std::size_t targetSize) {
    // The fixed seed repeats the same draws in each run with the same standard library. Adding,
    // removing or reordering a call of pick shifts all later draws, so timings from before and
    // after such a change are of different texts.
    std::mt19937 random(7);
    // Both bounds of the distribution are inclusive, hence count - 1. The count must be at least
    // 1, since 0 would wrap to the largest std::size_t.
    const auto pick = [&random](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    std::string text;
    // The size is tested only between rules, so the last rule can run past the target. A rule with
    // its comment stays below the 1024 spare bytes, which avoids a reallocation at the end.
    text.reserve(targetSize + 1024);
    std::size_t rule = 0;
    while (text.size() < targetSize) {
        if (rule % 5 == 0) {
            text += "/* Section " + std::to_string(rule) + ": layout of the page parts */\n";
        }
        const std::size_t selectorCount = 1 + pick(3);
        for (std::size_t s = 0; s < selectorCount; ++s) {
            if (s != 0) {
                text += ",\n";
            }
            text += elements[pick(std::size(elements))];
            text += '.';
            text += classes[pick(std::size(classes))];
            text += pick(2) == 0 ? " > " : " ";
            text += elements[pick(std::size(elements))];
            // About one selector in three ends in an id made from the rule number, such as #id12.
            // Selectors of one rule can share it, but no other rule has it.
            if (pick(3) == 0) {
                text += "#id" + std::to_string(rule);
            }
        }
        text += " {\n";
        const std::size_t declarationCount = 3 + pick(5);
        for (std::size_t d = 0; d < declarationCount; ++d) {
            text += '\t';
            text += declarations[pick(std::size(declarations))];
            text += ";\n";
        }
        text += "}\n\n";
        ++rule;
    }
    return text;
}

// The text is built on the first call and then shared by both benchmarks. parseWith calls this
// before its loop, so the generation is not timed.
const std::string& sheetText() {
    static const std::string text = generateSheet(10 * 1024 * 1024);
    return text;
}

// With declarations discarded, the time is that of the parse itself. The gap to the run with
// keepDeclaration is the cost of looking up the property, creating the declaration and appending
// it.
void dropDeclaration(DeclarationList&, std::string_view, std::string_view,
                     telvo::css::ParseObserver*) {}

void keepDeclaration(DeclarationList& list, std::string_view name, std::string_view value,
                     telvo::css::ParseObserver*) {
    list.append(
        telvo::css::ModelFactory::instance().newDeclaration(telvo::css::propertyIdOf(name), value));
}

// Both benchmarks share this loop and differ only in the intake, so their times can be compared
// directly.
void parseWith(benchmark::State& state, telvo::css::DeclarationIntake intake) {
    const std::string& text = sheetText();
    for (auto _ : state) {
        // A new sheet for each iteration keeps the rules of one parse from piling up on those of
        // the last. Its construction is part of the measured time.
        auto sheet = std::make_unique<telvo::css::Stylesheet>();
        benchmark::DoNotOptimize(telvo::css::parseStyleSheet(text, *sheet, intake));
        benchmark::DoNotOptimize(sheet->rules().size());
        // The sheet's destruction belongs to the job that owns it, not to the parse.
        state.PauseTiming();
        // The explicit reset has to stand between the pause and the resume. Left to the end of the
        // scope, the destructor would run with the timer on.
        sheet.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

void BM_ParseStyleSheet(benchmark::State& state) {
    parseWith(state, dropDeclaration);
}

void BM_ParseStyleSheetKeepingDeclarations(benchmark::State& state) {
    parseWith(state, keepDeclaration);
}

BENCHMARK(BM_ParseStyleSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseStyleSheetKeepingDeclarations)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
