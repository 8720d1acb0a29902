// The text the writer gives for one rule, built from its parts.
#pragma once

#include <initializer_list>
#include <string>

namespace telvo::test {

inline std::string ruleText(const std::string& selector,
                            std::initializer_list<const char*> declarations) {
    std::string text = selector + " {";
    for (const char* declaration : declarations) {
        text += "\r\n\t";
        text += declaration;
        text += ';';
    }
    return text + "\r\n}\r\n";
}

}  // namespace telvo::test
