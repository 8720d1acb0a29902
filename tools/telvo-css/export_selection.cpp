#include "export_selection.h"

#include <string_view>

#include "hostformat/style_record.h"

namespace telvo::tool {
namespace {

namespace record = hostformat::record;

std::string leftOutReason(const StyleRecord& r, bool& normalSeen) {
    if (r.kind != record::paragraphStyle && r.kind != record::characterStyle) {
        return "no kind: export skips it";
    }
    if (r.name.empty()) {
        return "no name: export skips it";
    }
    if (r.name == "[NORMAL]" && !normalSeen) {
        normalSeen = true;
        return "the host's default style: export skips it";
    }
    if (r.name.find_first_of("#{}/@\\") != std::string::npos) {
        return "the name holds one of # { } / @ \\, which export refuses";
    }
    return {};
}

}  // namespace

ExportSelection exportableRecords(std::span<const StyleRecord> records) {
    ExportSelection selection;
    bool normalSeen = false;
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::string reason = leftOutReason(records[i], normalSeen);
        if (!reason.empty()) {
            selection.leftOut.push_back({i, std::move(reason)});
            continue;
        }
        selection.records.push_back(records[i]);
        selection.indices.push_back(i);
    }
    return selection;
}

}  // namespace telvo::tool
