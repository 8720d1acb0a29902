/*
 * Runs one import or export on a fuzz input and aborts at the first broken promise. Both checks
 * preset the out-pointers to marker values before the job runs, so that a failed call can be shown
 * to have written nothing, and afterwards compare the input with its original bytes. On success
 * the output block is copied and the copy is judged: an import as records with distinct names, an
 * export by the grammar in isWriterText.
 */
#include "invariants.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <stdexcept>
#include <vector>

#include "css/properties.h"
#include "filter/call_frame.h"
#include "filter/export_job.h"
#include "filter/import_job.h"
#include "hostformat/exchange_block.h"
#include "platform/portable/global_memory.h"
#include "result_block.h"

namespace telvo::fuzz {
namespace {

// Not null, so that a failed job that clears the pointer is noticed as well.
void* const untouchedHandle = reinterpret_cast<void*>(std::intptr_t{0x5A5A});
void* const memoryOutput = reinterpret_cast<void*>(std::intptr_t{-1});
constexpr std::uint32_t untouchedLength = 0xDEADBEEF;

// The longest value the export mapping writes is a quoted 31-byte face name; anything much
// longer cannot be one declaration.
constexpr std::size_t longestValue = 256;

// Returns a copy, which stays usable after the block is freed; the lock taken here is released
// again.
test::Bytes bytesOf(platform::GlobalHandle block) {
    const std::size_t size = platform::globalSize(block);
    const auto* data = static_cast<const std::byte*>(platform::globalLock(block));
    test::Bytes bytes(data, data + size);
    platform::globalUnlock(block);
    return bytes;
}

// Takes one lock and releases it, leaving the count as it was; what unlockBlock returns is read as
// whether other locks remain.
bool isLocked(platform::GlobalHandle block) {
    platform::globalLock(block);
    return platform::portable::unlockBlock(block);
}

void checkResultBlock(const test::Bytes& block) {
    test::DecodedResult result;
    try {
        result = test::decodeResult(block);
    } catch (const std::runtime_error& error) {
        // A block that cannot be decoded ends the run with the decoder's own message.
        fail(error.what());
    }
    require(result.firstRecordOffset == hostformat::resultheader::size,
            "first record offset is not 16");
    require(result.fixed100 == 100, "the header's fixed value is not 100");
    std::set<test::Bytes> names;
    // Walks the raw block beside the decoded records. A first record with a 10-byte name and no
    // blocks has its name at 16 + 274 = 290 and size 284, so the next record starts at 300. Names
    // are compared byte by byte, so letter case counts.
    std::size_t at = hostformat::resultheader::size;
    for (const test::DecodedRecord& record : result.records) {
        const auto* name = block.data() + at + hostformat::record::nameOffset;
        require(names.emplace(name, name + record.nameLength).second, "two records share a name");
        at += record.fixed.get(hostformat::record::recordSize);
    }
}

// substr throws when `at` is beyond the end; callers pass positions up to the text's size, where
// the result is just empty.
bool startsWith(std::string_view text, std::size_t at, std::string_view prefix) {
    return text.substr(at, prefix.size()) == prefix;
}

}  // namespace

void fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

void importAndCheck(std::span<const std::byte> text) {
    const test::Bytes before(text.begin(), text.end());
    void* result = untouchedHandle;
    const TelvoFilterError code = runJob<ImportJob>(text.data(), &result);
    // The codes for a lack of global memory and for an unusable output are not accepted here.
    require(code == TELVO_OK || code == TELVO_ERR_BAD_INPUT || code == TELVO_ERR_GENERAL,
            "import returned a code it has no cause for");
    require(std::equal(text.begin(), text.end(), before.begin()), "import changed the text");
    if (code != TELVO_OK) {
        require(result == untouchedHandle, "a failed import changed the result pointer");
        return;
    }
    require(result != untouchedHandle && result != nullptr, "no result block");
    checkResultBlock(bytesOf(result));
    platform::globalFree(result);
}

void exportAndCheck(const test::Bytes& document) {
    const platform::GlobalHandle host =
        platform::globalAlloc(platform::gmemMoveableZeroInit, document.size());
    if (!document.empty()) {
        std::memcpy(platform::globalLock(host), document.data(), document.size());
        platform::globalUnlock(host);
    }
    void* out = untouchedHandle;
    std::uint32_t length = untouchedLength;
    const TelvoFilterError code = runJob<ExportJob>(host, memoryOutput, &out, nullptr, &length);
    require(code == TELVO_OK || code == TELVO_ERR_BAD_INPUT || code == TELVO_ERR_VERSION_TOO_NEW ||
                code == TELVO_ERR_BAD_STYLE_NAME,
            "export returned a code it has no cause for");
    // The host checks come before the test of the code, so they cover failed exports too, and
    // before the block is freed.
    require(!isLocked(host), "the host block stays locked");
    require(bytesOf(host) == document, "export changed the host block");
    platform::globalFree(host);
    if (code != TELVO_OK) {
        require(out == untouchedHandle && length == untouchedLength,
                "a failed export changed an out-pointer");
        return;
    }
    const test::Bytes text = bytesOf(out);
    platform::globalFree(out);
    // Needs globalSize to report the size asked for, without rounding. An empty text has length 0
    // and a block of one byte.
    require(text.size() == std::size_t{length} + 1, "the block is not the text and one byte");
    require(text.back() == std::byte{0}, "the text does not end with a 0 byte");
    require(isWriterText({reinterpret_cast<const char*>(text.data()), length}),
            "the text is not a sequence of rules");
}

bool isWriterText(std::string_view text) {
    // Positions where a rule may start and where a rule's body may continue; every step leads
    // forward, so one pass in position order decides.
    const std::size_t n = text.size();
    // One more than the text has characters, as the end is a position too. For "p {\r\n}\r\n",
    // rule 0 marks body 3, and the closing there marks rule 8, the end, so the text is accepted.
    std::vector<bool> ruleAt(n + 1, false);
    std::vector<bool> bodyAt(n + 1, false);
    ruleAt[0] = true;
    for (std::size_t p = 0; p <= n; ++p) {
        if (ruleAt[p]) {
            if (p == n) {
                return true;
            }
            // The first brace is enough, because a name cannot contain one.
            const std::size_t brace = text.find('{', p);
            if (brace != std::string_view::npos && brace > p && text[brace - 1] == ' ') {
                const std::string_view name = text.substr(p, brace - 1 - p);
                // The explicit length 8 keeps the 0 character in the set; without it the literal
                // would end there.
                if (name.find_first_of(std::string_view("#{}/@\\ \0", 8)) ==
                    std::string_view::npos) {
                    bodyAt[brace + 1] = true;
                }
            }
        }
        if (!bodyAt[p]) {
            continue;
        }
        if (startsWith(text, p, "\r\n}\r\n")) {
            ruleAt[p + 5] = true;
        }
        if (!startsWith(text, p, "\r\n\t")) {
            continue;
        }
        const std::size_t colon = text.find(": ", p + 3);
        if (colon == std::string_view::npos) {
            continue;
        }
        const css::PropertyId id = css::propertyIdOf(text.substr(p + 3, colon - p - 3));
        // Comparing with the table's own name refuses any other spelling that the lookup might
        // accept.
        if (id == 0 || css::propertyName(id) != text.substr(p + 3, colon - p - 3)) {
            continue;
        }
        const std::size_t value = colon + 2;
        // A value may itself contain semicolons, so each one within reach is tried as its end. A
        // wrong choice dies out, since no line break with a tab or closing brace follows it. The
        // length limit bounds the work per declaration.
        for (std::size_t end = value; end < n && end <= value + longestValue; ++end) {
            if (text[end] == '\0') {
                break;
            }
            if (text[end] != ';' || end == value) {
                continue;
            }
            // In 'A;B' the first semicolon would leave 'A, which has no closing quote, so only the
            // one after the second quote counts. The size test keeps a single quote from serving
            // as both.
            const bool quoted = end - value >= 2 && text[value] == '\'' && text[end - 1] == '\'';
            if (id != css::prop::fontFamily || quoted) {
                bodyAt[end + 1] = true;
            }
        }
    }
    return false;
}

}  // namespace telvo::fuzz
