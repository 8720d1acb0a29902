// The files derived from the module's tables, by name.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace telvo::derived {

// The derived_files program compares name with its argument and calls make only for the match, so
// one run builds at most one text.
struct Output {
    std::string_view name;
    std::string (*make)();
};

std::string fuzzDictionary();
std::string formatHeader();
std::string recordFieldTable();
std::string maskBitTable();
std::string extensionIdTable();
std::string keywordCodeTable();
std::string tablePayloadTable();
std::string extensionShapes();
std::string supportPage();

// A new output needs a declaration above and a row here. Names must differ, since the lookup stops
// at the first match.
inline constexpr std::array outputs{
    Output{"css.dict", fuzzDictionary},          Output{"telvo17_css_format.h", formatHeader},
    Output{"record-fields", recordFieldTable},   Output{"mask-bits", maskBitTable},
    Output{"extension-ids", extensionIdTable},   Output{"keyword-codes", keywordCodeTable},
    Output{"table-payload", tablePayloadTable},  Output{"support.md", supportPage},
    Output{"extension-shapes", extensionShapes},
};

}  // namespace telvo::derived
