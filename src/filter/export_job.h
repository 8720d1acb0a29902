// The state of one export call: the host block, the sink and the rules being written.
#pragma once

#include <cstdint>
#include <optional>

#include "css/stylesheet.h"
#include "hostformat/exchange_block.h"
#include "hostformat/text_sink.h"
#include "platform/platform.h"

namespace telvo {

class ExportJob {
  public:
    // Reads the screen's pixel density; a density that reads as 0 is taken as 96.
    ExportJob(void* hostBlock, void* outFile, void** outBlockPtr, const void* reservedArea,
              std::uint32_t* outLengthPtr);

    // Checks the host block, then the reserved area, then the sink; writes every rule and hands
    // the output to the host.
    void run();

  private:
    platform::GlobalHandle hostBlock_;
    platform::FileHandle outFile_;
    void** outBlockPtr_;
    const void* reservedArea_;
    std::uint32_t* outLengthPtr_;
    int pixelsPerInch_;
    std::optional<hostformat::HostBlock> host_;
    std::optional<hostformat::TextSink> sink_;
    css::Stylesheet sheet_;
};

}  // namespace telvo
