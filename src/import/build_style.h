// One host style record per selector: its name, its initial values, the classification by
// display, and the mapping steps in their fixed order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "css/property_set.h"
#include "css/selectors.h"
#include "css/stylesheet.h"
#include "hostformat/record_buffer.h"
#include "import/mapping_observer.h"
#include "import/value_memo.h"

namespace telvo::import {

// Makes the records of one import; its working storage is reused from style to style.
class StyleBuilder {
  public:
    // `observer`, when given, hears of every style skipped and every step of every record.
    StyleBuilder(css::Stylesheet& sheet, hostformat::RecordBuffer& records,
                 MappingObserver* observer = nullptr)
        : sheet_(sheet), records_(records), observer_(observer) {}

    // Takes the selectors of the sheet in sheet order. Makes no record for a name that an
    // earlier style of the import already has, or whose UTF-16 form would not fit the 16-bit
    // name length. A selector whose name an earlier selector of the sheet has is passed over
    // at once: that name was dealt with there, with the same outcome.
    void build(const css::Selector& selector);

  private:
    css::Stylesheet& sheet_;
    hostformat::RecordBuffer& records_;
    MappingObserver* observer_;
    // The rules of the last record made and where it starts: a record depends on the rules of
    // its style alone, so a style with the same rules, as the other selectors of a rule
    // mostly have, repeats that record's body.
    css::RuleChain previousRules_;
    std::size_t previousRecord_ = 0;
    // Records made earlier, by a digest of the declarations of their rules: a style whose rules
    // give the same declarations in the same order, property for property and value for value,
    // repeats that record's body too. The last record of each digest's slot is kept.
    struct EarlierBody {
        std::uint64_t digest = 0;
        std::size_t record = 0;
        css::RuleChain rules;  // empty: the slot is free
    };
    static constexpr std::size_t earlierBodySlots = 256;
    std::array<EarlierBody, earlierBodySlots> earlierBodies_{};
    // Records made earlier by the declaration list of their style's one rule: every style of a
    // rule that shares an earlier rule's declarations repeats a record found without a digest.
    struct EarlierList {
        const css::DeclarationList* list = nullptr;
        std::size_t record = 0;
    };
    static constexpr std::size_t earlierListSlots = 64;
    std::array<EarlierList, earlierListSlots> earlierLists_{};
    css::PropertySet properties_{std::string()};
    ValueMemo values_;
    std::u16string wide_;
    std::vector<std::byte> nameBytes_;
};

}  // namespace telvo::import
