#include "file_kind.h"

#include <algorithm>
#include <string_view>

#include "hostformat/byte_order.h"
#include "hostformat/exchange_block.h"
#include "import_text.h"

namespace telvo::tool {
namespace {

namespace hf = hostformat;

// How much of the file decides what it looks like.
constexpr std::size_t examined = 512;

bool isResultBlock(std::span<const std::byte> bytes) {
    namespace header = hf::resultheader;
    return bytes.size() >= header::size &&
           hf::read(bytes.data(), header::firstRecordOffset) == header::size &&
           hf::read(bytes.data(), header::fixed100) == header::fixed100Value;
}

// Tabs, line ends, printable ASCII and any byte of 0x80 and above (UTF-8 or the code page).
bool isText(std::span<const std::byte> bytes) {
    return !bytes.empty() && std::ranges::all_of(bytes, [](std::byte b) {
        const auto c = static_cast<unsigned char>(b);
        return c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c != 0x7F);
    });
}

// The first character that is not a space, after a UTF-8 byte-order mark.
char firstCharacter(std::span<const std::byte> bytes) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    const std::size_t at = text.find_first_not_of(" \t\r\n");
    return at == std::string_view::npos ? '\0' : text[at];
}

}  // namespace

std::string notAHostBlockHint(std::span<const std::byte> bytes) {
    constexpr std::string_view makes = "; export reads a host block, which pack makes";
    if (isResultBlock(bytes)) {
        return "the file is a result block, which dump reads" + std::string(makes) +
               " from the records of import --json";
    }
    if (isUtf16(bytes)) {
        return "the file looks like UTF-16 text, a style sheet perhaps, which import reads" +
               std::string(makes);
    }
    const auto head = bytes.first(std::min(bytes.size(), examined));
    if (!isText(head)) {
        return {};
    }
    const char first = firstCharacter(head);
    if (first == '{' || first == '[') {
        return "the file looks like JSON, records perhaps" + std::string(makes) + " of them";
    }
    return "the file looks like text, a style sheet perhaps, which import reads" +
           std::string(makes);
}

}  // namespace telvo::tool
