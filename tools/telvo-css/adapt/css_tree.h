// A style sheet as a browser reads it: rules and at-rules with their preludes and blocks, blocks
// holding declarations and nested rules (CSS Syntax Level 3, with the nesting of style rules).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "css_tokens.h"

namespace telvo::adapt {

struct Declaration {
    std::string name;          // as written; custom property names keep their case
    std::vector<Token> value;  // without the spaces around it and without "!important"
    bool important = false;
    std::size_t offset = 0;
};

struct Rule;

// What a block holds, in its order.
struct BlockItem {
    std::unique_ptr<Declaration> declaration;
    std::unique_ptr<Rule> rule;
};

struct Rule {
    bool atRule = false;
    std::string atName;  // lower case, without "@"
    std::vector<Token> prelude;
    bool hasBlock = false;
    std::vector<BlockItem> items;
    std::size_t offset = 0;
};

// The top-level rules of the sheet.
std::vector<Rule> parseStyleSheet(std::string_view css);

bool isCustomPropertyName(std::string_view name) noexcept;

}  // namespace telvo::adapt
