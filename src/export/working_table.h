// A private copy of what the export reads of each style record of a host block: the export
// resets fields of the records it compares, and the host block itself must stay as it was.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "hostformat/style_record.h"

namespace telvo {

// The fields of one record that the rule of a style or of a style based on it depends on.
struct WorkingStyle {
    std::uint32_t charMask = 0;
    std::uint32_t textColor = 0;
    std::uint32_t backColor = 0;
    std::uint16_t kind = 0;
    std::int16_t parentIndex = 0;
    std::int16_t fontSize = 0;
    std::int16_t fontWeight = 0;
    std::uint16_t paraFlags = 0;
    std::int16_t leftIndent = 0;
    std::int16_t rightIndent = 0;
    std::int16_t firstIndent = 0;
    std::int16_t spaceBefore = 0;
    std::int16_t spaceAfter = 0;
    std::uint16_t lineSpacing = 0;
    std::uint16_t borderFlags = 0;
    std::uint16_t borderWidth = 0;
    std::uint16_t borderDistance = 0;
    std::int16_t listKind = 0;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeout = 0;
    std::uint8_t bulletChar = 0;
    // The name is "body" in any case: a style based on this one keeps everything.
    bool namedBody = false;
    // The name field holds five units and begins with "body" in any case: no margins.
    bool bodyField = false;
    // fontNameA with a 0 behind it: the field holds no terminator when all 32 bytes are used.
    std::array<char, hostformat::record::fontNameA.size + 1> face{};
};

class WorkingTable {
  public:
    explicit WorkingTable(std::size_t recordCount) { styles_.reserve(recordCount); }

    // Copies the next record of the table.
    const WorkingStyle& append(const hostformat::RecordView& record);

    WorkingStyle& operator[](std::size_t index) { return styles_[index]; }
    // The style that a 1-based parentIndex names; null for an index beyond the table.
    WorkingStyle* atPosition(long position);

  private:
    std::vector<WorkingStyle> styles_;
};

}  // namespace telvo
