// Generated style sheets for the benchmarks: distinct selectors with a realistic mix of
// declarations, comments and some repeated names.
#pragma once

#include <cstddef>
#include <string>

namespace telvo::bench {

inline std::string generateSheet(std::size_t bytes) {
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
                 std::to_string(name) + " {\n  " + bodies[i % 8] + ";\n}\n";
    }
    return sheet;
}

}  // namespace telvo::bench
