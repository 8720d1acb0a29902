#include "css/parse_style_sheet.h"

#include <memory>
#include <string>
#include <utility>

#include "css/declaration_block.h"
#include "css/model_factory.h"
#include "css/scanner.h"
#include "css/selector_parser.h"

namespace telvo::css {

int parseStyleSheet(std::string_view text, Stylesheet& sheet, DeclarationIntake intake) {
    Scanner scanner;
    if (!scanner.loadSource(text)) {
        return -1;
    }
    const ModelFactory factory = sheet.factory();
    std::unique_ptr<SelectorList> selectors;
    std::unique_ptr<DeclarationList> declarations;
    std::string selectorPiece;
    std::string declarationScratch;
    scanner.setState(ScanState::selectorText);
    do {
        scanner.scanStep();
        const ScanState state = scanner.state();
        if (state == ScanState::ruleBlock) {
            selectors = parseSelectorList(scanner.chunk(), selectorPiece, factory);
        } else if (state == ScanState::blockDone) {
            declarations =
                parseDeclarationBlock(scanner.chunk(), intake, declarationScratch, factory);
            // An at-rule block, a block without selector text and an empty block form no rule.
            if (selectors != nullptr && declarations != nullptr) {
                sheet.addRule(factory.newRule(std::move(selectors), std::move(declarations)));
            }
            selectors.reset();
            declarations.reset();
            scanner.setState(ScanState::selectorText);
        }
    } while (!scanner.atEnd());
    return 0;
}

}  // namespace telvo::css
