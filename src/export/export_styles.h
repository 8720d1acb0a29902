// Export of a host document's style table as CSS text.
#pragma once

#include <cstddef>
#include <span>

#include "css/stylesheet.h"
#include "hostformat/exchange_block.h"
#include "hostformat/text_sink.h"

namespace telvo {

// Makes one rule per exported style of the host block in `sheet`, then writes them all into
// the sink. The default style "[NORMAL]" is not exported. Raises badInput for a style table that
// cannot be walked within the block and badStyleName for a name that cannot be a selector, both
// before any text reaches the sink; the host block is never changed.
void exportStyles(std::span<const std::byte> hostBlock, const hostformat::HostHeader& header,
                  int pixelsPerInch, css::Stylesheet& sheet, hostformat::TextSink& sink);

}  // namespace telvo
