#include "base/text_encoding.h"

#include <cstdint>
#include <cstring>

#include "base/filter_error.h"
#include "platform/platform.h"

namespace telvo {
namespace {

constexpr char16_t byteOrderMark = 0xFEFF;
constexpr char16_t swappedByteOrderMark = 0xFFFE;

char16_t swapBytes(char16_t unit) {
    return static_cast<char16_t>((unit >> 8) | (unit << 8));
}

}  // namespace

std::string toAnsi(std::u16string_view text) {
    // One byte a unit and the terminator; a double-byte code page may need more and then fails.
    std::string out(text.size() + 1, '\0');
    if (!text.empty() && platform::wideToAnsi(text, {out.data(), text.size()}) != text.size()) {
        return {};
    }
    return out;
}

// Eight bytes a step; a text of eight bytes or more ends with its last eight, which may overlap
// the step before.
bool isAscii(std::string_view text) noexcept {
    const char* const data = text.data();
    const std::size_t size = text.size();
    const auto wordAt = [data](std::size_t at) {
        std::uint64_t word = 0;
        std::memcpy(&word, data + at, sizeof word);
        return word;
    };
    std::uint64_t any = 0;
    if (size >= 8) {
        for (std::size_t at = 0; at + 8 <= size; at += 8) {
            any |= wordAt(at);
        }
        any |= wordAt(size - 8);
    } else {
        for (std::size_t at = 0; at < size; ++at) {
            any |= static_cast<unsigned char>(data[at]);
        }
    }
    return (any & 0x8080808080808080) == 0;
}

std::u16string toWide(std::string_view text) {
    std::u16string out;
    toWide(text, out);
    return out;
}

void toWide(std::string_view text, std::u16string& out) {
    out.assign(text.size() + 1, u'\0');
    if (text.empty()) {
        return;
    }
    const std::size_t units = platform::ansiToWide(text, {out.data(), text.size()});
    out.resize(units == 0 ? 0 : units + 1);
}

std::string_view normaliseImportText(const void* text, ImportText& storage, std::u16string* units) {
    char16_t first = 0;
    if (platform::isReadable(text, sizeof first)) {
        std::memcpy(&first, text, sizeof first);
    }
    if (units != nullptr) {
        units->clear();
    }
    if (first != byteOrderMark && first != swappedByteOrderMark) {
        const auto* bytes = static_cast<const char*>(text);
        const std::optional<std::size_t> length = platform::readableStringLength(bytes);
        if (!length) {
            raise(FilterError::badInput);
        }
        return {bytes, *length};
    }

    // n counts the units before the first 0 unit, byte-order mark included.
    const std::size_t n = platform::wideStringLength(text);
    if (n == 0) {
        raise(FilterError::badInput);
    }
    std::basic_string<char16_t, std::char_traits<char16_t>, base::KeptAllocator<char16_t>> wide(
        n, u'\0');
    std::memcpy(wide.data(), text, n * sizeof(char16_t));
    if (first == swappedByteOrderMark) {
        for (char16_t& unit : wide) {
            unit = swapBytes(unit);
        }
    }

    // The text after the mark takes one byte a unit; together with the terminator that is n
    // bytes, so a character that needs two bytes in the code page makes the conversion fail.
    const std::u16string_view body = std::u16string_view(wide).substr(1);
    storage.assign(body.size(), '\0');
    if (!body.empty()) {
        const std::size_t bytes = platform::wideToAnsi(body, storage);
        if (bytes == 0) {
            raise(FilterError::badInput);
        }
        storage.resize(bytes);
    }
    if (units != nullptr) {
        units->assign(body);
    }
    return storage;
}

}  // namespace telvo
