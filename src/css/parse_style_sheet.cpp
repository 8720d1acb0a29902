#include "css/parse_style_sheet.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "css/char_class.h"
#include "css/declaration_block.h"
#include "css/model_factory.h"
#include "css/parse_observer.h"
#include "css/scanner.h"
#include "css/selector_parser.h"

namespace telvo::css {

namespace {

// Whether a piece holds anything once its control characters are gone.
bool holdsText(std::string_view block) {
    return std::ranges::any_of(block, [](char c) { return !isControl(c); });
}

template <class Intake>
int parseWith(std::string_view text, Stylesheet& sheet, Intake intake, ParseObserver* observer) {
    Scanner scanner;
    if (!scanner.loadSource(text)) {
        return -1;
    }
    scanner.observe(observer);
    // Observed, pieces must map back to the source character by character, so the scanner
    // removes the control characters itself; otherwise the selector lists and the declaration
    // grammar drop them.
    scanner.leaveControls(observer == nullptr);
    const BlockControls blockControls =
        observer == nullptr ? BlockControls::leftIn : BlockControls::removed;
    const ModelFactory factory = sheet.factory();
    // Scratch for one rule at a time; each rule takes their elements and leaves their storage.
    const auto selectors = factory.newList<Selector>();
    const auto declarations = factory.newList<Declaration>();
    // Whether the block that follows has selector text: an at-rule block and a block outside
    // any rule have none.
    bool haveSelectors = false;
    std::string selectorPiece;
    std::string declarationScratch;
    // Observed only: the piece's source offsets, and what the block that follows belongs to.
    std::vector<std::size_t> offsets;
    bool atRuleBlock = false;
    std::size_t blockOpen = 0;
    scanner.setState(ScanState::selectorText);
    do {
        scanner.scanStep();
        const ScanState state = scanner.state();
        if (state == ScanState::ruleBlock) {
            haveSelectors = holdsText(scanner.chunk());
            if (observer != nullptr) {
                blockOpen = scanner.position() - 1;
                if (!haveSelectors) {
                    observer->blockWithoutSelector(blockOpen);
                }
                scanner.chunkOffsets(offsets);
                observer->piece(scanner.chunk(), offsets);
            }
            appendSelectors(scanner.chunk(), selectorPiece, factory, *selectors, observer);
        } else if (state == ScanState::atRule) {
            atRuleBlock = true;
        } else if (state == ScanState::blockDone) {
            // An at-rule block, a block without selector text and an empty block form no rule.
            if (haveSelectors && holdsText(scanner.chunk())) {
                if (observer != nullptr) {
                    scanner.chunkOffsets(offsets);
                    observer->piece(scanner.chunk(), offsets);
                }
                appendDeclarations(scanner.chunk(), intake, declarationScratch, *declarations,
                                   observer, blockControls);
                sheet.addRule(factory.newRule(*selectors, *declarations));
            } else if (observer != nullptr) {
                if (atRuleBlock) {
                    scanner.chunkOffsets(offsets);
                    observer->atRule(scanner.atRuleOffset(), offsets.back(), true);
                } else if (haveSelectors) {
                    observer->emptyBlock(blockOpen);
                }
            }
            selectors->clear();
            haveSelectors = false;
            atRuleBlock = false;
            scanner.setState(ScanState::selectorText);
        }
    } while (!scanner.atEnd());
    return 0;
}

}  // namespace

int parseStyleSheet(std::string_view text, Stylesheet& sheet, DeclarationIntake intake,
                    ParseObserver* observer) {
    return parseWith(text, sheet, intake, observer);
}

int parseStyleSheet(std::string_view text, Stylesheet& sheet, PropertyIntake intake,
                    ParseObserver* observer) {
    return parseWith(text, sheet, intake, observer);
}

}  // namespace telvo::css
