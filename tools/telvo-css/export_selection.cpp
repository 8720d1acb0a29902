/*
 * Splits style records into those export would write and those it leaves out. leftOutStyles gives
 * one answer per record, in the records' order, and a record left out is listed with its position
 * and a reason in words.
 */
#include "export_selection.h"

#include "unexportable.h"

namespace telvo::tool {
namespace {

std::string reasonText(LeftOut answer) {
    switch (answer) {
        case LeftOut::noName:
            return "no name: export skips it";
        case LeftOut::noKind:
            return "no kind: export skips it";
        case LeftOut::defaultStyle:
            return "the host's default style: export skips it";
        case LeftOut::forbiddenName:
            return "the name holds one of # { } / @ \\, which export refuses";
        case LeftOut::no:
            break;
    }
    return {};
}

}  // namespace

ExportSelection exportableRecords(std::span<const StyleRecord> records) {
    const std::vector<LeftOut> answers = leftOutStyles(tableStyles(records));
    ExportSelection selection;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Each record lands in one list: of three records whose second has no name, indices
        // becomes {0, 2} and leftOut holds index 1.
        if (answers[i] != LeftOut::no) {
            selection.leftOut.push_back({i, reasonText(answers[i])});
            continue;
        }
        selection.records.push_back(records[i]);
        selection.indices.push_back(i);
    }
    return selection;
}

}  // namespace telvo::tool
