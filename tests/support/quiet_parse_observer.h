// A parse observer that hears everything and does nothing; a test overrides what it records.
// Observing makes the scanner keep the source offsets of its pieces, and an observed parse reads
// every block anew.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "css/parse_observer.h"

namespace telvo::test {

class QuietParseObserver : public css::ParseObserver {
  public:
    void piece(std::string_view, std::span<const std::size_t>) override {}
    void atRule(std::size_t, std::size_t, bool) override {}
    void selectorTextDropped(std::size_t, std::size_t, bool) override {}
    void blockWithoutSelector(std::size_t) override {}
    void emptyBlock(std::size_t) override {}
    void selector(const css::Selector&, css::PieceRange) override {}
    void declaration(css::PieceRange, css::PieceRange, std::string_view, std::string_view,
                     bool) override {}
    void unknownProperty(std::string_view) override {}
    void valueRejected(css::PropertyId, std::string_view) override {}
    void stored(const css::Declaration&) override {}
    void termUnused(std::string_view, std::size_t) override {}
    void tooManyTerms(std::size_t) override {}
    void familiesDropped(std::string_view) override {}
};

}  // namespace telvo::test
