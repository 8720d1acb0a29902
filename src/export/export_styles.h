// Export of a host document's style table as CSS text.
#pragma once

#include <cstddef>
#include <span>

#include "hostformat/exchange_block.h"
#include "hostformat/text_sink.h"

namespace telvo {

// Writes one rule per style of the host block into the sink. Raises badInput for a style table
// that cannot be walked within the block.
void exportStyles(std::span<const std::byte> hostBlock, const hostformat::HostHeader& header,
                  int pixelsPerInch, hostformat::TextSink& sink);

}  // namespace telvo
