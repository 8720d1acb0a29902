#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/filter_error.h"
#include "css/parse_observer.h"
#include "css/stylesheet.h"
#include "hostformat/global_block.h"
#include "hostformat/record_buffer.h"
#include "import/import_sheet.h"
#include "platform/platform.h"
#include "quiet_parse_observer.h"

namespace telvo::test {
namespace {

struct Imported {
    std::vector<std::byte> records;
    // One line a rule: each declaration's type, id and value.
    std::string declarations;
};

Imported imported(std::string_view text, css::ParseObserver* observer) {
    css::Stylesheet sheet;
    hostformat::RecordBuffer records;
    import::importSheet(text, sheet, records, observer);
    Imported result;
    for (const auto& rule : sheet.rules()) {
        for (const auto& declaration : rule->declarations()) {
            const css::Declaration& made = *declaration;
            result.declarations += std::string(typeid(made).name()) + " " +
                                   std::to_string(declaration->propertyId()) + "=" +
                                   std::string(declaration->value()) + "; ";
        }
        result.declarations += "\n";
    }
    const hostformat::OwnedBlock block = records.finishResult();
    const hostformat::BlockLock lock(block.get(), FilterError::generalFailure);
    result.records.assign(lock.data(), lock.data() + platform::globalSize(block.get()));
    return result;
}

// More bodies than the parse remembers, each repeated out of turn.
std::string manyBlocks() {
    std::string text;
    for (int i = 0; i < 400; ++i) {
        const int body = (i * 37) % 150;
        text += ".r" + std::to_string(i) + " { margin: " + std::to_string(body) +
                "pt 1pt; color: #" + std::to_string(100000 + body) + " }\n";
    }
    return text;
}

// Unobserved, a block that repeats an earlier block's text takes the earlier rule's
// declarations; observed, every block is read. Both give the same declarations, of the same
// types, and the same records.
TEST(RepeatedBlocks, GiveWhatReadingEveryBlockGives) {
    const std::string sheets[] = {
        ".a { color: red; margin: 1pt 2pt } .b { color: red; margin: 1pt 2pt }",
        // A repeat after a different block, and blocks that differ in case or spaces only.
        ".a { color: red } .b { color: blue } .c { color: red } .d { color: Red }"
        ".e { color:red } .f { Color: red } .g {color: red } .h { color: red  }",
        // Blocks of at-rules form no rule: the same text outside one is read.
        "@media print { .a { color: red } } .a { color: red } @media print { .b { color: red } }"
        " .b { color: red }",
        "@page { margin: 1in } .p { margin: 1in } @page :first { margin: 1in } .q { margin: 1in }",
        // Comments and control characters inside a block, and the same text without them.
        ".a { color: /* x */ red } .b { color: /* x */ red } .c { color:  red }"
        ".d { col\x01or: red } .e { col\x01or: red } .f { color:\tred } .g { color:\tred }",
        // Shorthands whose sides share one value, quoted values, and the types of
        // declarations.
        ".a { border: 1px solid gray; padding: 2pt } .b { border: 1px solid gray; padding: 2pt }"
        ".c { font-family: 'Times New Roman' } .d { font-family: 'Times New Roman' }"
        ".e { display: block; background-color: #ff0 } .f { display: block; background-color: "
        "#ff0 } .g { display: block; background-color: #ff0 }",
        // Short blocks, and blocks that differ in the middle only.
        ".a{top:0}.b{top:0}.c{top:1}.d{color:red}.e{color:red}"
        ".f { color: red; margin: 1pt; padding: 2pt } .g { color: red; margin: 2pt; padding: 2pt }"
        ".h { color: red; margin: 1pt; padding: 2pt }",
        // Declarations the intake drops, and a block it drops whole.
        ".a { --x: 1; color: bogus; width: 2pt } .b { --x: 1; color: bogus; width: 2pt }"
        ".c { foo: bar } .d { foo: bar }",
        manyBlocks(),
    };
    QuietParseObserver observer;
    for (const std::string& sheet : sheets) {
        const Imported unobserved = imported(sheet, nullptr);
        const Imported observed = imported(sheet, &observer);
        EXPECT_EQ(unobserved.declarations, observed.declarations) << sheet;
        EXPECT_EQ(unobserved.records, observed.records) << sheet;
    }
}

}  // namespace
}  // namespace telvo::test
