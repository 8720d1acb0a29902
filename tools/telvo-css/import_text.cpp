/*
 * Turns the bytes of a style sheet into text the filter can import, and runs that import. The
 * encoding asked for, or for automatic the bytes themselves, picks one of three forms: 8-bit text
 * kept as it is, UTF-16 kept with its byte-order mark, or UTF-8 converted to little-endian UTF-16.
 * Each form gets its terminator appended last, after the search for an earlier one that would cut
 * the text short. Warnings and hints travel with the text, and a hint also replaces the usual
 * wording when the import fails.
 */
#include "import_text.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "errors.h"
#include "file_io.h"
#include "filter_module.h"
#include "text_codec.h"

namespace telvo::tool {
namespace {

using Bytes = std::vector<std::byte>;

constexpr std::byte littleEndianMark[] = {std::byte{0xFF}, std::byte{0xFE}};
constexpr std::byte bigEndianMark[] = {std::byte{0xFE}, std::byte{0xFF}};
constexpr std::byte utf8Mark[] = {std::byte{0xEF}, std::byte{0xBB}, std::byte{0xBF}};

// The size is compared first, so a text shorter than the mark is never read past its end.
bool startsWith(std::span<const std::byte> bytes, std::span<const std::byte> mark) {
    return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
}

std::string cutWarning(std::size_t offset, std::size_t total, const char* terminator) {
    return "the text holds " + std::string(terminator) + " at byte " + std::to_string(offset) +
           "; the filter reads nothing after it (" + std::to_string(total - offset) + " bytes)";
}

// The view borrows from `bytes`, so it must not outlive them or be used after they are moved;
// `from` may be at most their size.
std::string_view asText(const Bytes& bytes, std::size_t from = 0) {
    return {reinterpret_cast<const char*>(bytes.data()) + from, bytes.size() - from};
}

// Where the first byte lies that starts no well-formed UTF-8 sequence.
std::optional<std::size_t> firstInvalidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so 2 bytes. Continuation bytes
        // (0x80 to 0xBF) and 0xF8 and above match nothing and give 0.
        const std::size_t length = lead >> 5 == 0x6    ? 2
                                   : lead >> 4 == 0xE  ? 3
                                   : lead >> 3 == 0x1E ? 4
                                                       : 0;
        // Converting the one sequence leaves the finer checks to utf8ToUtf16, so both agree on
        // what is valid. For the bytes 61 C3 28 the loop passes 61, then refuses C3 28 and returns
        // 1.
        if (length == 0 || text.size() - i < length ||
            !utf8ToUtf16(text.substr(i, length)).has_value()) {
            return i;
        }
        i += length;
    }
    return std::nullopt;
}

bool hasHighBytes(const Bytes& bytes) {
    return std::ranges::any_of(bytes, [](std::byte b) { return b >= std::byte{0x80}; });
}

// UTF-16 without a byte-order mark: most characters of a style sheet are ASCII, so one byte of
// each pair is 0, always the same one.
std::optional<Encoding> unmarkedUtf16(const Bytes& bytes) {
    // Clearing the lowest bit makes the sample even, so bytes[i + 1] stays in range: 7 bytes give
    // a sample of 6.
    const std::size_t sample = std::min<std::size_t>(bytes.size(), 4096) & ~std::size_t{1};
    std::size_t evenZeros = 0;
    std::size_t oddZeros = 0;
    for (std::size_t i = 0; i < sample; i += 2) {
        evenZeros += bytes[i] == std::byte{0};
        oddZeros += bytes[i + 1] == std::byte{0};
    }
    const std::size_t pairs = sample / 2;
    if (pairs == 0) {
        return std::nullopt;
    }
    // At least half the pairs must have their 0 on one side and none on the other. "a{}" as 61 00
    // 7B 00 7D 00 has 3 pairs, 0 even zeros and 3 odd ones, so it is little-endian. One 0 on the
    // other side is enough to drop the guess.
    if (evenZeros == 0 && oddZeros * 2 >= pairs) {
        return Encoding::utf16le;
    }
    if (oddZeros == 0 && evenZeros * 2 >= pairs) {
        return Encoding::utf16be;
    }
    return std::nullopt;
}

// UTF-16 with a byte-order mark, `skipped` bytes of the file before its first unit.
ImportText utf16Text(Bytes bytes, std::size_t skipped) {
    ImportText text;
    // An odd last byte is padded to a whole unit; without this the loop would read past the end
    // and the terminator would straddle two units.
    if (bytes.size() % 2 != 0) {
        bytes.push_back(std::byte{0});
    }
    for (std::size_t at = 2; at < bytes.size(); at += 2) {
        if (bytes[at] == std::byte{0} && bytes[at + 1] == std::byte{0}) {
            text.warning = cutWarning(at + skipped - 2, bytes.size() + skipped - 2, "a 0 unit");
            break;
        }
    }
    // Two 0 bytes are a 0 unit in either byte order. They are added even when an earlier 0 unit
    // was found, and the text after that one is kept.
    bytes.insert(bytes.end(), 2, std::byte{0});
    text.bytes = std::move(bytes);
    return text;
}

ImportText eightBitText(Bytes bytes) {
    ImportText text;
    // The search comes before the terminator is added, or every text would get the warning.
    if (const auto zero = std::ranges::find(bytes, std::byte{0}); zero != bytes.end()) {
        text.warning =
            cutWarning(static_cast<std::size_t>(zero - bytes.begin()), bytes.size(), "a 0 byte");
    }
    bytes.push_back(std::byte{0});
    text.bytes = std::move(bytes);
    return text;
}

// UTF-8 text, `start` bytes of the file after its byte-order mark, converted to `wide`: as UTF-16
// with a little-endian byte-order mark; the warning counts the file's bytes.
ImportText convertedUtf8(const Bytes& bytes, std::size_t start, const std::u16string& wide) {
    ImportText text;
    // The search runs over the file's bytes, not over `wide`, whose offsets differ. For a mark
    // followed by "a", a 0 byte and "b", start is 3 and zero is 1, so the warning names byte 4.
    if (const auto zero = asText(bytes, start).find('\0'); zero != std::string_view::npos) {
        text.warning = cutWarning(start + zero, bytes.size(), "a 0 byte");
    }
    // Two bytes for each unit, plus two for the mark and two for the terminator: 5 units take 14
    // bytes.
    text.bytes.reserve(2 * wide.size() + 4);
    text.bytes.insert(text.bytes.end(), std::begin(littleEndianMark), std::end(littleEndianMark));
    // The low byte goes first, to match the mark written above: 0x20AC becomes AC 20.
    for (const char16_t unit : wide) {
        text.bytes.push_back(static_cast<std::byte>(unit & 0xFF));
        text.bytes.push_back(static_cast<std::byte>(unit >> 8));
    }
    text.bytes.insert(text.bytes.end(), 2, std::byte{0});
    return text;
}

// The text, after a UTF-8 byte-order mark if it has one, read as UTF-8.
ImportText utf8Text(const Bytes& bytes) {
    const std::size_t start = startsWith(bytes, utf8Mark) ? std::size(utf8Mark) : 0;
    const std::string_view utf8 = asText(bytes, start);
    const std::optional<std::u16string> wide = utf8ToUtf16(utf8);
    if (!wide) {
        // utf8ToUtf16 refuses the text exactly when one of its sequences is not well formed.
        throw ToolError("the text is not valid UTF-8 at byte " +
                        std::to_string(start + *firstInvalidUtf8(utf8)) +
                        " (--encoding ansi reads its bytes as they are)");
    }
    return convertedUtf8(bytes, start, *wide);
}

// A mark of the encoding asked for is kept, the opposite mark is an error, and a text with neither
// gets the mark added, since the filter knows UTF-16 only by its mark.
ImportText markedUtf16(Bytes bytes, Encoding encoding) {
    const bool little = encoding == Encoding::utf16le;
    const std::span<const std::byte> own = little ? littleEndianMark : bigEndianMark;
    if (startsWith(bytes, own)) {
        return utf16Text(std::move(bytes), 0);
    }
    // The own mark was ruled out above, so a UTF-16 mark found here is that of the other byte
    // order.
    if (isUtf16(bytes)) {
        throw ToolError(std::string("the text starts with the byte-order mark of UTF-16") +
                        (little ? "BE" : "LE") + ", not of the encoding asked for");
    }
    bytes.insert(bytes.begin(), own.begin(), own.end());
    return utf16Text(std::move(bytes), 2);
}

ImportText convertedText(Bytes bytes, Encoding encoding) {
    switch (encoding) {
        case Encoding::utf8:
            return utf8Text(bytes);
        case Encoding::utf16le:
        case Encoding::utf16be:
            return markedUtf16(std::move(bytes), encoding);
        case Encoding::ansi:
            // The filter goes by the mark whatever encoding was asked for, so marked text needs
            // the two-byte terminator even under ansi.
            return isUtf16(bytes) ? utf16Text(std::move(bytes), 0) : eightBitText(std::move(bytes));
        case Encoding::automatic:
            break;
    }
    if (isUtf16(bytes)) {
        return utf16Text(std::move(bytes), 0);
    }
    // A UTF-8 mark settles the encoding, so an invalid sequence after it raises ToolError. Without
    // a mark, invalid UTF-8 falls through to 8-bit text.
    if (startsWith(bytes, utf8Mark)) {
        return utf8Text(bytes);
    }
    // Plain ASCII reads the same either way, so it is left unconverted.
    if (hasHighBytes(bytes)) {
        if (const std::optional<std::u16string> wide = utf8ToUtf16(asText(bytes))) {
            return convertedUtf8(bytes, 0, *wide);
        }
    }
    // Must run before `bytes` is moved away on the next line. The guess only sets a hint; the text
    // is still handed over as 8-bit.
    const std::optional<Encoding> unmarked = unmarkedUtf16(bytes);
    ImportText text = eightBitText(std::move(bytes));
    if (unmarked) {
        // The lookup always finds an entry, since encodingNames lists both encodings that
        // unmarkedUtf16 can return.
        const auto name = std::ranges::find(encodingNames, *unmarked, &EncodingName::encoding);
        text.hint = "the text looks like UTF-16 without a byte-order mark; --encoding ";
        text.hint += name->name;
        text.hint += " reads it as such";
    }
    return text;
}

// UTF-8 text is converted to UTF-16 with a byte-order mark, which the filter converts to the
// code page itself. Raises ToolError for bytes that are not text of the encoding asked for (or
// of the one their byte-order mark names).
ImportText makeImportText(Bytes bytes, Encoding encoding) {
    // Taken before the move, so it counts neither an added mark nor the terminator.
    const std::size_t readSize = bytes.size();
    ImportText text = convertedText(std::move(bytes), encoding);
    text.readSize = readSize;
    return text;
}

}  // namespace

bool isUtf16(std::span<const std::byte> bytes) {
    return startsWith(bytes, littleEndianMark) || startsWith(bytes, bigEndianMark);
}

ImportText importTextOf(std::vector<std::byte> bytes, Encoding encoding) {
    ImportText text = makeImportText(std::move(bytes), encoding);
    if (!text.hint.empty()) {
        text.warning += (text.warning.empty() ? "" : "; ") + text.hint;
    }
    return text;
}

ImportText readStyleSheet(const std::string& path, Encoding encoding) {
    ImportText text = makeImportText(readInput(path), encoding);
    if (!text.hint.empty()) {
        text.warning += (text.warning.empty() ? "" : "; ") + text.hint;
    }
    return text;
}

std::vector<std::byte> importFile(const std::string& path, Encoding encoding, std::string& warning,
                                  bool* unicode) {
    ImportText text = readStyleSheet(path, encoding);
    // Set before the import, so the caller has the warning even when the import throws.
    warning = text.warning;
    if (unicode != nullptr) {
        *unicode = isUtf16(text.bytes);
    }
    try {
        return importStyleSheet(text.bytes);
    } catch (const FilterFailure& failure) {
        // Without a hint the filter's own failure goes on unchanged; with one, a new failure keeps
        // the code and takes a text made with the hint.
        if (text.hint.empty()) {
            throw;
        }
        throw FilterFailure(failure.code(),
                            importFailureText(failure.code(), text.hint, Importer::filter));
    }
}

}  // namespace telvo::tool
