/*
 * Copies the fields the export needs out of each host record into a vector whose styles can be
 * changed. Records are appended in table order, so that the 1-based parent position stored in a
 * record leads to its style through atPosition.
 */
#include "export/working_table.h"

#include <algorithm>

namespace telvo {
namespace {

namespace record = hostformat::record;

WorkingStyle workingStyle(const hostformat::RecordView& host) {
    WorkingStyle style;
    style.charMask = host.get(record::charMask);
    style.textColor = host.get(record::textColor);
    style.backColor = host.get(record::backColor);
    style.kind = host.get(record::styleKind);
    style.parentIndex = host.get(record::parentIndex);
    style.fontSize = host.get(record::fontSize);
    style.fontWeight = host.get(record::fontWeight);
    style.paraFlags = host.get(record::paraFlags);
    style.leftIndent = host.get(record::leftIndent);
    style.rightIndent = host.get(record::rightIndent);
    style.firstIndent = host.get(record::firstIndent);
    style.spaceBefore = host.get(record::spaceBefore);
    style.spaceAfter = host.get(record::spaceAfter);
    style.lineSpacing = host.get(record::lineSpacing);
    style.borderFlags = host.get(record::borderFlags);
    style.borderWidth = host.get(record::borderWidth);
    style.borderDistance = host.get(record::borderDistance);
    style.listKind = host.get(record::listKind);
    style.italic = host.get(record::italic);
    style.underline = host.get(record::underline);
    style.strikeout = host.get(record::strikeout);
    style.bulletChar = host.get(record::bulletChar);
    style.namedBody = host.nameIs(u"body");
    // The length counts bytes: 10 are five units, four for body and one more.
    style.bodyField = host.get(record::nameLength) == 10 && host.nameStartsWith(u"body");
    const auto face = host.area(record::fontNameA);
    std::ranges::transform(face, style.face.begin(),
                           [](std::byte b) { return static_cast<char>(b); });
    return style;
}

}  // namespace

// The constructor reserved space for recordCount styles; up to that many, references returned here
// and pointers from atPosition stay valid. A further append may move the storage and leave them
// dangling.
const WorkingStyle& WorkingTable::append(const hostformat::RecordView& record) {
    return styles_.emplace_back(workingStyle(record));
}

WorkingStyle* WorkingTable::atPosition(long position) {
    // With three styles, positions 1 to 3 give indexes 0 to 2, while 0, negative numbers and 4
    // give null. Without the first test, 0 would pass the size test and wrap around as an index.
    if (position < 1 || static_cast<unsigned long>(position) > styles_.size()) {
        return nullptr;
    }
    return &styles_[static_cast<std::size_t>(position - 1)];
}

}  // namespace telvo
