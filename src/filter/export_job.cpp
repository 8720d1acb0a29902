/*
 * Runs one export: locks the host block, sets up the sink, writes the rules into it and passes
 * back the block handle and the length. host_ and sink_ are members, so both last until the job is
 * destroyed.
 */
#include "filter/export_job.h"

#include <cstring>

#include "export/export_styles.h"

namespace telvo {
namespace {

constexpr std::size_t reservedAreaSize = 514;
constexpr int defaultPixelsPerInch = 96;

}  // namespace

ExportJob::ExportJob(void* hostBlock, void* outFile, void** outBlockPtr, const void* reservedArea,
                     std::uint32_t* outLengthPtr)
    : hostBlock_(hostBlock),
      outFile_(outFile),
      outBlockPtr_(outBlockPtr),
      reservedArea_(reservedArea),
      outLengthPtr_(outLengthPtr),
      pixelsPerInch_(platform::screenPixelsPerInch()) {
    if (pixelsPerInch_ == 0) {
        pixelsPerInch_ = defaultPixelsPerInch;
    }
}

void ExportJob::run() {
    const hostformat::HostBlock& host = host_.emplace(hostBlock_);
    // An unreadable area does not fail the call; the pointer is just cleared.
    if (!platform::isReadable(reservedArea_, reservedAreaSize)) {
        reservedArea_ = nullptr;
    }
    hostformat::TextSink& sink = sink_.emplace(outFile_, outBlockPtr_);

    exportStyles(host.bytes(), host.header(), pixelsPerInch_, sheet_, sink);
    sink.flush();

    if (sink.memoryMode()) {
        const platform::GlobalHandle text = sink.releaseBlock();
        std::memcpy(outBlockPtr_, &text, sizeof text);
    }
    // The length is optional: a pointer that cannot be written is passed over and the export still
    // succeeds.
    if (platform::isWritable(outLengthPtr_, sizeof(std::uint32_t))) {
        const auto written = static_cast<std::uint32_t>(sink.written());
        std::memcpy(outLengthPtr_, &written, sizeof written);
    }
}

}  // namespace telvo
