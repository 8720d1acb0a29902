// One exported rule per style record: the style name as the selector, the record's attributes
// as declarations.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "css/declarations.h"
#include "css/properties.h"
#include "css/selectors.h"
#include "css/stylesheet.h"
#include "export/working_table.h"
#include "hostformat/style_record.h"

namespace telvo {

// What a rule is put together in before the sheet takes it over. Kept from one record to the
// next so that its storage is reused: mapping a record takes memory from the sheet's arena only.
class RuleParts {
  public:
    explicit RuleParts(css::Stylesheet& sheet);

    // The longest selector name of the rules made so far.
    std::size_t longestSelector() const noexcept { return longestSelector_; }
    // The most declarations a rule made so far holds.
    std::size_t mostDeclarations() const noexcept { return mostDeclarations_; }
    // The bytes of the text of the rules made so far.
    std::size_t textBytes() const noexcept { return textBytes_; }

  private:
    friend void recordToRule(const hostformat::RecordView&, const WorkingStyle&, int,
                             css::Stylesheet&, RuleParts&);

    css::SelectorList selectors_;
    css::DeclarationList declarations_;
    std::u16string units_;
    std::string name_;
    std::size_t longestSelector_ = 0;
    std::size_t mostDeclarations_ = 0;
    std::size_t textBytes_ = 0;
};

// Appends at most one rule to `sheet`, its objects made in the sheet's arena; a style without
// declarations makes none. `style` is the record as it stands after the comparison with its
// parent, `host` the record itself, which gives the name. Raises badStyleName for a name
// holding one of # { } / @ \ once converted to the code page.
void recordToRule(const hostformat::RecordView& host, const WorkingStyle& style, int pixelsPerInch,
                  css::Stylesheet& sheet, RuleParts& parts);

void appendDeclaration(css::DeclarationList& list, css::PropertyId id, std::string_view value);

}  // namespace telvo
