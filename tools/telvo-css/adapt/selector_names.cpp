/*
 * Prepares selectors for matching against host styles and tells how HTML elements are displayed.
 * splitSelectorList() turns a rule's prelude into separate texts, nestedSelector() joins a nested
 * one to its parent, and classifySelector() scans one such text from left to right and either
 * accepts it or gives the reason why not. The functions share no state. The element name
 * classifySelector() reports is in lower case, the form in which documentDisplay() looks names up
 * in its table.
 */
#include "selector_names.h"

#include <array>

#include "ascii_text.h"
#include "css_tree.h"

namespace telvo::adapt {
namespace {

// Both views point at string literals, so a display handed out by documentDisplay() stays valid
// for the whole run.
struct ElementDisplay {
    std::string_view element;
    std::string_view display;
};

// The display of elements in a document (the HTML rendering rules), by name.
constexpr std::array<ElementDisplay, 77> elementDisplays{{
    {"a", "inline"},
    {"abbr", "inline"},
    {"address", "block"},
    {"article", "block"},
    {"aside", "block"},
    {"b", "inline"},
    {"bdi", "inline"},
    {"bdo", "inline"},
    {"big", "inline"},
    {"blockquote", "block"},
    {"body", "block"},
    {"caption", "table-caption"},
    {"center", "block"},
    {"cite", "inline"},
    {"code", "inline"},
    {"dd", "block"},
    {"del", "inline"},
    {"details", "block"},
    {"dfn", "inline"},
    {"dialog", "block"},
    {"dir", "block"},
    {"div", "block"},
    {"dl", "block"},
    {"dt", "block"},
    {"em", "inline"},
    {"fieldset", "block"},
    {"figcaption", "block"},
    {"figure", "block"},
    {"font", "inline"},
    {"footer", "block"},
    {"form", "block"},
    {"h1", "block"},
    {"h2", "block"},
    {"h3", "block"},
    {"h4", "block"},
    {"h5", "block"},
    {"h6", "block"},
    {"header", "block"},
    {"hgroup", "block"},
    {"hr", "block"},
    {"html", "block"},
    {"i", "inline"},
    {"ins", "inline"},
    {"kbd", "inline"},
    {"label", "inline"},
    {"legend", "block"},
    {"li", "list-item"},
    {"main", "block"},
    {"mark", "inline"},
    {"menu", "block"},
    {"nav", "block"},
    {"ol", "block"},
    {"p", "block"},
    {"pre", "block"},
    {"q", "inline"},
    {"s", "inline"},
    {"samp", "inline"},
    {"section", "block"},
    {"small", "inline"},
    {"span", "inline"},
    {"strike", "inline"},
    {"strong", "inline"},
    {"sub", "inline"},
    {"summary", "block"},
    {"sup", "inline"},
    {"table", "table"},
    {"tbody", "table-row-group"},
    {"td", "table-cell"},
    {"tfoot", "table-footer-group"},
    {"th", "table-cell"},
    {"thead", "table-header-group"},
    {"time", "inline"},
    {"tr", "table-row"},
    {"tt", "inline"},
    {"u", "inline"},
    {"ul", "block"},
    {"var", "inline"},
}};

// Bytes from 0x80 up count as name characters, so a UTF-8 name passes byte by byte; the cast is
// needed because char may be signed. A backslash does not count, which stops the scan at an
// escape.
bool isNameCharacter(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

std::vector<std::string> splitSelectorList(const std::vector<Token>& prelude) {
    std::vector<std::string> out;
    std::vector<Token> current;
    // Only commas at depth 0 split: ":is(a, b), p" gives two selectors, not three.
    int depth = 0;
    for (const Token& token : prelude) {
        if (opensBlock(token.type)) {
            ++depth;
        } else if (token.type == TokenType::closeParen || token.type == TokenType::closeSquare) {
            --depth;
        }
        if (token.type == TokenType::comma && depth == 0) {
            out.push_back(tokensText(current));
            current.clear();
            continue;
        }
        current.push_back(token);
    }
    // The last selector has no comma after it. Entries with empty text, as between two commas in a
    // row, are then dropped, so the result can be shorter than the number of commas suggests.
    out.push_back(tokensText(current));
    std::erase_if(out, [](const std::string& text) { return text.empty(); });
    return out;
}

// With the parent ".a", the child "&:hover" becomes ".a:hover", "& + &" becomes ".a + .a" and "b"
// becomes ".a b".
std::string nestedSelector(std::string_view parent, std::string_view child) {
    if (child.find('&') == std::string_view::npos) {
        return std::string(parent) + " " + std::string(child);
    }
    std::string out;
    for (const char c : child) {
        if (c == '&') {
            out += parent;
        } else {
            out += c;
        }
    }
    return out;
}

SelectorUse classifySelector(std::string_view selector) {
    SelectorUse use;
    if (selector == "*") {
        use.namesStyle = true;
        return use;
    }
    std::size_t at = 0;
    while (at < selector.size() && isNameCharacter(selector[at])) {
        ++at;
    }
    // Stays empty for a selector such as ".note". It is set before the checks below, so it is also
    // filled in for refused selectors: "p:hover" reports "p".
    use.element = asciiLower(selector.substr(0, at));
    // A type selector cannot begin with a digit; this catches keyframe steps such as "50%".
    if (!use.element.empty() && use.element.front() >= '0' && use.element.front() <= '9') {
        use.problem = "it is no selector";
        return use;
    }
    while (at < selector.size() && (selector[at] == '.' || selector[at] == '#')) {
        // Steps over the "." or "#" first, so nameStart is where the name must begin. If the inner
        // loop does not move, as in "p.", the name is missing.
        const std::size_t nameStart = ++at;
        while (at < selector.size() && isNameCharacter(selector[at])) {
            ++at;
        }
        if (at == nameStart) {
            use.problem = "it is no selector";
            return use;
        }
    }
    // The whole text was read as an element, classes and ids. The test for 0 keeps an empty
    // selector out; it goes on to the default case by way of '\0'.
    if (at == selector.size() && at != 0) {
        use.namesStyle = true;
        return use;
    }
    const char c = at < selector.size() ? selector[at] : '\0';
    switch (c) {
        case ':':
            // Pseudo-elements of the older syntax are written with a single colon. ":first-l"
            // covers :first-line and :first-letter but leaves :first-child to the pseudo-class
            // message.
            use.problem = selector.substr(at).starts_with("::") ||
                                  selector.substr(at).starts_with(":before") ||
                                  selector.substr(at).starts_with(":after") ||
                                  selector.substr(at).starts_with(":first-l")
                              ? "a pseudo-element names part of an element, no style"
                              : "a pseudo-class depends on the element's state or place, which a "
                                "style cannot";
            break;
        case '[':
            use.problem = "an attribute selector names no style";
            break;
        case ' ':
        case '>':
        case '+':
        case '~':
            use.problem = "a combinator relates elements, which a style cannot";
            break;
        case '.':
        case '#':
            use.problem = "a selector of several classes or ids names no one style";
            break;
        case '\\':
            use.problem = "an escaped character is read as written by the host";
            break;
        default:
            use.problem = "it names no style the host can have";
    }
    return use;
}

// The comparison is exact, so the name must come in lower case. An empty name matches no entry and
// gives an empty display.
std::string_view documentDisplay(std::string_view element) {
    for (const ElementDisplay& entry : elementDisplays) {
        if (entry.element == element) {
            return entry.display;
        }
    }
    return {};
}

}  // namespace telvo::adapt
