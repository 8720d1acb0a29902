// The three functions the host calls.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "filter/call_frame.h"
#include "filter/export_job.h"
#include "filter/import_job.h"
#include "hostformat/byte_order.h"
#include "hostformat/exchange_block.h"
#include "platform/platform.h"
#include "telvo/telvo17_css.h"

extern "C" {

// Answers in place: the first four bytes of the host's block say how much room it has, and the
// same bytes come back holding the count filled. Nothing is reported on failure; the block is then
// left untouched.
TELVO_API void TELVO_CALL GetFilterInfo(void* info) {
    using telvo::hostformat::write;
    namespace filterinfo = telvo::hostformat::filterinfo;
    namespace hostheader = telvo::hostformat::hostheader;
    std::uint32_t requested = 0;
    if (!telvo::platform::isReadable(info, sizeof requested)) {
        return;
    }
    std::memcpy(&requested, info, sizeof requested);
    // A request of 100 is cut to 56, and 56 is what the size field then reports; a request below 4
    // could not hold even that field.
    const std::size_t n = std::min<std::size_t>(requested, filterinfo::fullSize);
    if (n < sizeof requested || !telvo::platform::isWritable(info, n)) {
        return;
    }
    // Filled at full size whatever was asked, so the field writes need no length checks; the final
    // copy cuts it. With n = 10 the host gets only the low two bytes of highestVersion.
    std::array<std::byte, filterinfo::fullSize> block{};
    write(block.data(), filterinfo::size, static_cast<std::uint32_t>(n));
    // The cast is required: write() accepts only the field's exact type, and the constant is an
    // int.
    write(block.data(), filterinfo::lowestVersion,
          static_cast<std::uint32_t>(hostheader::lowestVersion));
    write(block.data(), filterinfo::highestVersion,
          static_cast<std::uint32_t>(hostheader::highestVersion));
    write(block.data(), filterinfo::fixedValue12, filterinfo::value12);
    write(block.data(), filterinfo::fixedValue22, filterinfo::value22);
    std::memcpy(info, block.data(), n);
}

// Only the third and fourth arguments reach the job; whatever it throws comes back as the return
// code.
TELVO_API TelvoFilterError TELVO_CALL Telvo_Import(void* /*ignored1*/, void* /*ignored2*/,
                                                   const void* text, void** result,
                                                   void* /*ignored5*/, void* /*ignored6*/) {
    return telvo::runJob<telvo::ImportJob>(text, result);
}

TELVO_API TelvoFilterError TELVO_CALL Telvo_Export(void* hostBlock, void* outFile,
                                                   void** outBlockPtr, const void* reservedArea,
                                                   uint32_t* outLengthPtr) {
    return telvo::runJob<telvo::ExportJob>(hostBlock, outFile, outBlockPtr, reservedArea,
                                           outLengthPtr);
}

}  // extern "C"
