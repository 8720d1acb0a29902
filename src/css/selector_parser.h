// Selector text to selectors. Combinators are reduced to one canonical spelling but not parsed
// into structure: a selector is known by its whole normalized text.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "css/model_factory.h"
#include "css/scanner.h"
#include "css/selectors.h"

namespace telvo::css {

class ParseObserver;

// Trims the spaces around the text, reduces every run of spaces to its first character and
// removes one space on either side of each ">" and "+". A text of one character or none stays
// as it is.
void normalizeSelectorText(std::string& text);

// "*" gives a WildcardSelector; a text with "." a DotSelector split at the first "."; else a text
// with "#" a HashSelector split at the first "#"; any other a SimpleSelector. The name is always
// the whole text.
std::unique_ptr<Selector> parseSelector(std::string_view normalized,
                                        const ModelFactory& factory = ModelFactory::instance());

// selector-text := piece ("," piece)*, pieces normalized and empty ones skipped.
// None for an empty text; the list may be empty (a text of commas only). Control characters are
// dropped. `piece` is working storage that the caller may reuse from call to call.
std::unique_ptr<SelectorList> parseSelectorList(
    std::string_view selectorText, std::string& piece,
    const ModelFactory& factory = ModelFactory::instance());
// The same into a list of the caller's, behind its elements; `observer`, when given, hears of
// each selector made.
void appendSelectors(std::string_view selectorText, std::string& piece, const ModelFactory& factory,
                     SelectorList& into, ParseObserver* observer = nullptr);

// Makes the selectors of a rule in the pass of the scan that finds the end of its selector text,
// for an unobserved scan that leaves control characters in, into a list of the caller's that is
// empty when the scan reaches a rule. It takes only a text that appendSelectors would make the
// same selectors of without dropping anything but spaces at the ends of its pieces: pieces none
// of which is empty or has a control character between its first and last characters that are
// not spaces. Any other text is left to the scan and appendSelectors.
class SelectorListReader final : public SelectorTextReader {
  public:
    SelectorListReader(const ModelFactory& factory, SelectorList& into) noexcept
        : factory_(factory), into_(into) {}

    std::size_t readUpToBrace(std::string_view text) override;

  private:
    const ModelFactory& factory_;
    SelectorList& into_;
};

}  // namespace telvo::css
