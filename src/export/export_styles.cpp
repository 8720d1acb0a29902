#include "export/export_styles.h"

#include <cstddef>

#include "export/css_writer.h"
#include "export/diff_with_parent.h"
#include "export/record_to_rule.h"
#include "export/working_table.h"
#include "hostformat/style_record.h"

namespace telvo {
namespace {

namespace record = hostformat::record;

// Names of 9 bytes or more (8 units and the terminator) can be the default style's.
bool isNormalStyle(const hostformat::RecordView& host) {
    if (host.get(record::nameLength) < 9) {
        return false;
    }
    return host.nameIs(u"[NORMAL]");
}

}  // namespace

void exportStyles(std::span<const std::byte> hostBlock, const hostformat::HostHeader& header,
                  int pixelsPerInch, css::Stylesheet& sheet, hostformat::TextSink& sink) {
    const hostformat::StyleTable table = hostformat::findStyleTable(hostBlock, header);
    const std::size_t count = table.recordOffsets.size();
    // Complete before the first comparison: a style may be based on one further down the table.
    WorkingTable styles(count);
    for (const std::size_t offset : table.recordOffsets) {
        styles.append(hostformat::RecordView(hostBlock.data() + offset));
    }

    RuleParts parts(sheet);
    bool normalSeen = false;
    for (std::size_t i = 0; i < count; ++i) {
        const hostformat::RecordView host(hostBlock.data() + table.recordOffsets[i]);
        WorkingStyle& style = styles[i];
        if (host.get(record::nameLength) <= 2 ||
            (style.kind != record::paragraphStyle && style.kind != record::characterStyle)) {
            continue;
        }
        if (!normalSeen && isNormalStyle(host)) {
            normalSeen = true;
            continue;
        }
        diffWithParent(style, styles);
        recordToRule(host, style, pixelsPerInch, sheet, parts);
    }
    writeStylesheet(sheet, parts.longestSelector(), parts.mostDeclarations(), parts.textBytes(),
                    sink);
}

}  // namespace telvo
