#include "css/parse_style_sheet.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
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

// The rules made of the last blocks, by the text of their blocks, for a rule whose block repeats
// one of them byte for byte: it shares the declarations of the earlier rule in place of what the
// grammar and the intake would make of the same text once more. Unobserved only, where
// the controls of every block are the same and the declarations of a block depend on its text
// alone. The key reads three words of the text and its length, not every byte: a miss must
// cost next to nothing, and a key that matches by chance costs one comparison.
class BlockMemo {
  public:
    // The rule of an earlier block of the same text, or null.
    const Rule* find(std::string_view block) noexcept {
        key_ = keyOf(block);
        Set& set = sets_[static_cast<std::size_t>(key_ >> (64 - setBits))];
        for (const Slot& slot : set) {
            if (slot.key == key_ && slot.size == block.size() &&
                std::memcmp(slot.text, block.data(), block.size()) == 0) {
                return slot.rule;
            }
        }
        return nullptr;
    }
    // `rule` was made of `block`, the text last given to find, which must last as long as the
    // memo. It takes the place of the one of its set that was remembered first, or of the last
    // one if that has the same key: a set keeps two keys.
    void remember(std::string_view block, const Rule* rule) noexcept {
        Set& set = sets_[static_cast<std::size_t>(key_ >> (64 - setBits))];
        if (set[0].key != key_) {
            set[1] = set[0];
        }
        set[0] = {block.data(), block.size(), key_, rule};
    }

  private:
    static std::uint64_t load(const char* at) noexcept {
        std::uint64_t word;
        std::memcpy(&word, at, sizeof word);
        return word;
    }
    // The first, middle and last eight bytes and the length; a shorter text is read whole.
    static std::uint64_t keyOf(std::string_view block) noexcept {
        const char* const text = block.data();
        const std::size_t size = block.size();
        std::uint64_t mixed = size;
        if (size >= 8) {
            mixed ^= load(text) ^ std::rotl(load(text + size / 2 - 4), 21) ^
                     std::rotl(load(text + size - 8), 42);
        } else {
            std::uint64_t word = 0;
            std::memcpy(&word, text, size);
            mixed ^= word << 8;
        }
        return mixed * 0x9E3779B97F4A7C15U;
    }

    // Two slots a set, so that two bodies of one set that alternate both stay.
    static constexpr int setBits = 5;
    struct Slot {
        const char* text = nullptr;
        std::size_t size = 0;
        std::uint64_t key = 0;
        const Rule* rule = nullptr;
    };
    using Set = std::array<Slot, 2>;
    std::array<Set, std::size_t{1} << setBits> sets_{};
    std::uint64_t key_ = 0;
};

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
    BlockMemo memo;
    // Unobserved, the scan hands each rule's selector text to the reader first, which makes the
    // selectors in the pass that finds the text's end when it can; the list is then not empty
    // when the rule's block follows.
    SelectorListReader reader(factory, *selectors);
    if (observer == nullptr) {
        scanner.readSelectorsWith(&reader);
    }
    // Observed only: the piece's source offsets, and what the block that follows belongs to.
    std::vector<std::size_t> offsets;
    bool atRuleBlock = false;
    std::size_t blockOpen = 0;
    scanner.setState(ScanState::selectorText);
    do {
        scanner.scanStep();
        const ScanState state = scanner.state();
        if (state == ScanState::ruleBlock) {
            if (!selectors->empty()) {
                haveSelectors = true;
                continue;
            }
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
                const std::string_view block = scanner.chunk();
                const Rule* const earlier = observer == nullptr ? memo.find(block) : nullptr;
                std::unique_ptr<Rule> rule;
                if (earlier != nullptr) {
                    rule = factory.newRuleLike(*selectors, *earlier);
                } else {
                    appendDeclarations(block, intake, declarationScratch, *declarations, observer,
                                       blockControls);
                    rule = factory.newRule(*selectors, *declarations);
                }
                const Rule* const made = rule.get();
                sheet.addRule(std::move(rule));
                if (observer == nullptr && earlier == nullptr && scanner.chunkInSource()) {
                    memo.remember(block, made);
                }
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
