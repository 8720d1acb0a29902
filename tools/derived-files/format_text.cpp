/*
 * Turns the names, widths, numbers and codes of the format description into the text that the C
 * header and the Markdown tables share, so that a macro is spelled alike in both. bitMacro builds
 * on macroCase, and keywordCodes merges the code lists of the extension kinds. The functions keep
 * no state and can be called in any order.
 */
#include "format_text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

namespace telvo::derived {

namespace format = hostformat::format;

// Each capital after the first character gets an underscore, and a hyphen becomes one: fooBar
// gives FOO_BAR. With digitsApart, ab12 gives AB_12, since only a digit right after a letter is
// split off.
std::string macroCase(std::string_view name, bool digitsApart) {
    std::string macro;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool upper = c >= 'A' && c <= 'Z';
        const bool digit = c >= '0' && c <= '9';
        const bool afterLetter = i > 0 && std::isalpha(static_cast<unsigned char>(name[i - 1]));
        if (c == '-') {
            macro += '_';
            continue;
        }
        if ((upper && i > 0) || (digit && digitsApart && afterLetter)) {
            macro += '_';
        }
        macro += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return macro;
}

std::string typeName(std::size_t width, bool isSigned, bool isArea) {
    if (isArea) {
        return std::to_string(width) + " bytes";
    }
    return std::string(isSigned ? "int" : "uint") + std::to_string(8 * width);
}

// digits is a minimum, so a longer value is not cut: 5 with 4 digits gives 0x0005.
std::string hex(std::uint64_t value, int digits) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

std::string bitMacro(const format::RecordField& field) {
    const std::string_view prefix =
        field.mask == format::Mask::character ? "TELVO_CHAR_" : "TELVO_PARA_";
    return std::string(prefix) + macroCase(field.bitName);
}

// Gives one entry per code, sorted by code. The first kind that has a code sets its word and table
// mark; later kinds only add their names to blocks.
std::vector<KeywordCode> keywordCodes() {
    std::vector<KeywordCode> codes;
    for (const format::ExtensionKind& kind : format::extensionKinds) {
        for (const format::Named& named : kind.codes) {
            auto found = std::ranges::find(codes, named.code, &KeywordCode::code);
            if (found == codes.end()) {
                const bool table = kind.id == hostformat::extblock::display &&
                                   hostformat::vocab::isTableDisplayCode(named.code);
                codes.push_back({named.code, named.name, std::string(kind.name), table});
            } else if (found->blocks.find(kind.name) == std::string::npos) {
                found->blocks += ", ";
                found->blocks += kind.name;
            }
        }
    }
    std::ranges::sort(codes, {}, &KeywordCode::code);
    return codes;
}

}  // namespace telvo::derived
