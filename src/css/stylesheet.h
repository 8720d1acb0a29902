// A parsed or generated style sheet: its rules in the order they were added, and the merged
// declarations cached per style name. Its destruction deletes the rules from the last to the
// first, then the cached sets.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "css/object_list.h"
#include "css/property_set.h"
#include "css/rule.h"

namespace telvo::css {

class Stylesheet {
  public:
    Stylesheet() = default;
    Stylesheet(const Stylesheet&) = delete;
    Stylesheet& operator=(const Stylesheet&) = delete;
    virtual ~Stylesheet() = default;

    // The sheet owns the rule from here on; a null rule is ignored.
    void addRule(std::unique_ptr<Rule> rule) { rules_.append(std::move(rule)); }
    bool isEmpty() const noexcept { return rules_.empty(); }
    const ObjectList<Rule>& rules() const noexcept { return rules_; }

  private:
    // Keyed by the style name, compared byte for byte. Declared before the rules so that it is
    // destroyed after them.
    std::map<std::string, std::unique_ptr<PropertySet>, std::less<>> styleCache_;
    ObjectList<Rule> rules_;
};

}  // namespace telvo::css
