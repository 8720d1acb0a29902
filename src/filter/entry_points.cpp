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
#include "platform/platform.h"
#include "telvo/telvo17_css.h"

namespace {

namespace filterinfo {
using telvo::hostformat::Field;
inline constexpr std::size_t size = 56;
inline constexpr Field<std::uint32_t> bytesFilled{0};
inline constexpr Field<std::uint32_t> lowestVersion{4};
inline constexpr Field<std::uint32_t> highestVersion{8};
inline constexpr Field<std::uint32_t> fixedValue12{12};
inline constexpr Field<std::uint16_t> fixedValue22{22};
}  // namespace filterinfo

}  // namespace

extern "C" {

TELVO_API void TELVO_CALL GetFilterInfo(void* info) {
    using telvo::hostformat::write;
    std::uint32_t requested = 0;
    if (!telvo::platform::isReadable(info, sizeof requested)) {
        return;
    }
    std::memcpy(&requested, info, sizeof requested);
    const std::size_t n = std::min<std::size_t>(requested, filterinfo::size);
    if (n < sizeof requested || !telvo::platform::isWritable(info, n)) {
        return;
    }
    std::array<std::byte, filterinfo::size> block{};
    write(block.data(), filterinfo::bytesFilled, static_cast<std::uint32_t>(n));
    write(block.data(), filterinfo::lowestVersion, std::uint32_t{900});
    write(block.data(), filterinfo::highestVersion, std::uint32_t{1700});
    write(block.data(), filterinfo::fixedValue12, std::uint32_t{1});
    write(block.data(), filterinfo::fixedValue22, std::uint16_t{47});
    std::memcpy(info, block.data(), n);
}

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
