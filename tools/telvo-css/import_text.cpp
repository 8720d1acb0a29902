#include "import_text.h"

#include <algorithm>

namespace telvo::tool {
namespace {

// The filter takes text starting with the units 0xFEFF or 0xFFFE for UTF-16.
bool isUtf16(const std::vector<std::byte>& bytes) {
    if (bytes.size() < 2) {
        return false;
    }
    const auto first = std::to_integer<unsigned>(bytes[0]);
    const auto second = std::to_integer<unsigned>(bytes[1]);
    return (first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF);
}

std::string cutWarning(std::size_t offset, std::size_t total, const char* terminator) {
    return "the text holds " + std::string(terminator) + " at byte " + std::to_string(offset) +
           "; the filter reads nothing after it (" + std::to_string(total - offset) + " bytes)";
}

}  // namespace

ImportText makeImportText(std::vector<std::byte> bytes) {
    ImportText text;
    text.readSize = bytes.size();
    if (isUtf16(bytes)) {
        if (bytes.size() % 2 != 0) {
            bytes.push_back(std::byte{0});
        }
        for (std::size_t at = 2; at < bytes.size(); at += 2) {
            if (bytes[at] == std::byte{0} && bytes[at + 1] == std::byte{0}) {
                text.warning = cutWarning(at, bytes.size(), "a 0 unit");
                break;
            }
        }
        bytes.insert(bytes.end(), 2, std::byte{0});
    } else {
        if (const auto zero = std::ranges::find(bytes, std::byte{0}); zero != bytes.end()) {
            text.warning = cutWarning(static_cast<std::size_t>(zero - bytes.begin()), bytes.size(),
                                      "a 0 byte");
        }
        bytes.push_back(std::byte{0});
    }
    text.bytes = std::move(bytes);
    return text;
}

}  // namespace telvo::tool
