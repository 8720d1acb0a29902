#include "export/export_styles.h"

namespace telvo {

void exportStyles(std::span<const std::byte> hostBlock, const hostformat::HostHeader& header,
                  int pixelsPerInch, hostformat::TextSink& sink) {
    const hostformat::StyleTable table = hostformat::findStyleTable(hostBlock, header);
    static_cast<void>(table);
    static_cast<void>(pixelsPerInch);
    static_cast<void>(sink);
}

}  // namespace telvo
