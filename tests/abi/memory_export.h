// Export to memory as a host calls it, for the ABI tests that compare what it gives.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "host_block_builder.h"
#include "host_module.h"

namespace telvo::test {

struct MemoryExport {
    TelvoFilterError code = TELVO_OK;
    // The output block as the host receives it: the text and a 0 byte; empty on a failure.
    Bytes bytes;
    std::uint32_t length = 0;

    // The text without its 0 byte; empty on a failure.
    std::string_view text() const {
        return code == TELVO_OK
                   ? std::string_view(reinterpret_cast<const char*>(bytes.data()), length)
                   : std::string_view();
    }
};

// Exports the host document whose exchange block holds `document`, with memory output, and frees
// the host block and the output block.
inline MemoryExport exportInMemory(std::span<const std::byte> document) {
    void* host = makeHostBlock(document);
    void* out = nullptr;
    MemoryExport result;
    result.code = hostApi().exportStyles(host, TELVO_MEMORY_OUTPUT, &out, nullptr, &result.length);
    freeBlock(host);
    if (result.code == TELVO_OK) {
        result.bytes = blockBytes(out);
        freeBlock(out);
    }
    return result;
}

}  // namespace telvo::test
