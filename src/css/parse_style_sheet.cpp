#include "css/parse_style_sheet.h"

#include <memory>
#include <string>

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
    // Scratch for one rule at a time; each rule takes their elements and leaves their storage.
    const auto selectors = factory.newList<Selector>();
    const auto declarations = factory.newList<Declaration>();
    // Whether the block that follows has selector text: an at-rule block and a block outside
    // any rule have none.
    bool haveSelectors = false;
    std::string selectorPiece;
    std::string declarationScratch;
    scanner.setState(ScanState::selectorText);
    do {
        scanner.scanStep();
        const ScanState state = scanner.state();
        if (state == ScanState::ruleBlock) {
            haveSelectors = !scanner.chunk().empty();
            appendSelectors(scanner.chunk(), selectorPiece, factory, *selectors);
        } else if (state == ScanState::blockDone) {
            // An at-rule block, a block without selector text and an empty block form no rule.
            if (haveSelectors && !scanner.chunk().empty()) {
                appendDeclarations(scanner.chunk(), intake, declarationScratch, *declarations);
                sheet.addRule(factory.newRule(*selectors, *declarations));
            }
            selectors->clear();
            haveSelectors = false;
            scanner.setState(ScanState::selectorText);
        }
    } while (!scanner.atEnd());
    return 0;
}

}  // namespace telvo::css
