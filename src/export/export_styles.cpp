#include "export/export_styles.h"

#include "export/css_writer.h"
#include "export/diff_with_parent.h"
#include "export/record_to_rule.h"
#include "export/working_table.h"

namespace telvo {
namespace {

using hostformat::RecordView;
namespace record = hostformat::record;

// Names of 9 bytes or more (8 units and the terminator) can be the default style's.
bool isNormalStyle(const RecordView& view) {
    if (view.get(record::nameLength) < 9) {
        return false;
    }
    return view.nameIs(u"[NORMAL]");
}

}  // namespace

void exportStyles(std::span<const std::byte> hostBlock, const hostformat::HostHeader& header,
                  int pixelsPerInch, css::Stylesheet& sheet, hostformat::TextSink& sink) {
    WorkingTable table(hostBlock, hostformat::findStyleTable(hostBlock, header));
    bool normalSeen = false;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const RecordView view = table.record(i);
        const std::uint16_t kind = view.get(record::styleKind);
        if (view.get(record::nameLength) <= 2 ||
            (kind != record::paragraphStyle && kind != record::characterStyle)) {
            continue;
        }
        if (!normalSeen && isNormalStyle(view)) {
            normalSeen = true;
            continue;
        }
        diffWithParent(view, table);
        recordToRule(view, pixelsPerInch, sheet);
    }
    writeStylesheet(sheet, sink);
}

}  // namespace telvo
