// Generated style sheets for the benchmarks: distinct selectors with a realistic mix of
// declarations, comments and some repeated names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace telvo::bench {

// The rules take their bodies from eight in turn, or with `distinctBodies` each its own: the
// first length of the body, an integer followed by a unit or "%", gets the rule's index as a
// fraction ("11pt" becomes "11.00042pt" in rule 42); a body without one gets
// "letter-spacing: 0.00042pt" behind it.
inline std::string distinctBody(std::string_view body, std::size_t index) {
    std::string fraction = std::to_string(index);
    fraction.insert(0, fraction.size() < 5 ? 5 - fraction.size() : 0, '0');
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (!isDigit(body[i]) || (i > 0 && (isDigit(body[i - 1]) || body[i - 1] == '.'))) {
            continue;
        }
        std::size_t end = i;
        while (end < body.size() && isDigit(body[end])) {
            ++end;
        }
        if (end < body.size() && ((body[end] >= 'a' && body[end] <= 'z') || body[end] == '%')) {
            return std::string(body.substr(0, end)) + "." + fraction +
                   std::string(body.substr(end));
        }
    }
    return std::string(body) + "; letter-spacing: 0." + fraction + "pt";
}

inline std::string generateSheet(std::size_t bytes, bool distinctBodies = false) {
    static const char* const bodies[] = {
        ("font-family: Georgia, 'Times New Roman', serif; font-size: 11pt; color: #202020; "
         "line-height: 1.4"),
        "font: bold 14pt Arial; margin: 12pt 0 6pt; page-break-after: avoid",
        "margin-left: 0.5in; text-indent: -18pt; list-style: square inside",
        "border: 1px solid gray; padding: 2pt 4pt; background-color: #ffffcc",
        "display: table-cell; vertical-align: top; border-bottom: 2px double black",
        "text-align: justify; widows: 2; orphans: 2; text-decoration: underline",
        "color: rgb(10%, 20%, 30%); font-style: italic; font-weight: 600",
        "display: inline; font-size: 120%; background: navy",
    };
    std::string sheet;
    sheet.reserve(bytes + 256);
    for (std::size_t i = 0; sheet.size() < bytes; ++i) {
        if (i % 16 == 0) {
            sheet += "/* section " + std::to_string(i / 16) + " */\n";
        }
        // Every tenth rule repeats an earlier name.
        const std::size_t name = i % 10 == 9 ? i / 2 : i;
        sheet += ".style" + std::to_string(name) + ", h" + std::to_string(1 + i % 6) + ".s" +
                 std::to_string(name) + " {\n  " +
                 (distinctBodies ? distinctBody(bodies[i % 8], i) : bodies[i % 8]) + ";\n}\n";
    }
    return sheet;
}

}  // namespace telvo::bench
