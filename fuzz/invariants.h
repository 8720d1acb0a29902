// What every fuzz target checks after a conversion: the code is one the filter may return for
// that call, a result block or export text has exactly the shape the formats prescribe, and the
// host's memory is as it was. A broken invariant aborts with a message, which libFuzzer reports.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "host_block_builder.h"
#include "platform/platform.h"
#include "telvo/telvo17_css.h"

namespace telvo::fuzz {

[[noreturn]] void fail(const char* what);

inline void require(bool condition, const char* what) {
    if (!condition) {
        fail(what);
    }
}

// Imports the text (terminated as the target made it) and checks the code, the result block
// and that the text and the result pointer on failure stay untouched.
void importAndCheck(std::span<const std::byte> text);

// Exports the host document in memory mode and checks the code, the text's shape, the block
// holding the text and its 0 byte, and that the host block is unchanged and unlocked.
void exportAndCheck(const test::Bytes& document);

// Whether the text is a sequence of rules of exactly the writer's shape:
//   NAME " {" ( "\r\n\t" PROPERTY ": " VALUE ";" )* "\r\n}\r\n"
// with a name free of "#{}/@\" and spaces, a known property name and a value without 0 bytes;
// font-family values between single quotes.
bool isWriterText(std::string_view text);

}  // namespace telvo::fuzz
