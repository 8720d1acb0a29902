// The fields and mask bits of a record's fixed part by name, for saying what a step of the
// import mapping changed. Names are the table's (`size`, `left indent`) and the JSON schema's
// (`character.size`, `paragraph.leftIndent`).
#pragma once

#include <string>
#include <vector>

#include "hostformat/style_record.h"

namespace telvo::tool {

struct FieldChange {
    enum class Kind { field, maskBit };
    Kind kind = Kind::field;
    std::string name;  // the table's word for the field, or for the attribute a mask bit governs
    std::string key;   // the same in the JSON schema
    // A field: its value after the change, as the table shows it. A mask bit: the mask's name.
    std::string value;
    bool set = false;  // a mask bit: set rather than cleared
};

// What differs between two states of a fixed part, in the fixed part's order: each field that
// changed with its new value (bytes without a field as "bytes A-B"; the alignment and the other
// paraFlags bits apart), and each mask bit that changed.
std::vector<FieldChange> fixedPartChanges(const hostformat::FixedPart& before,
                                          const hostformat::FixedPart& after);

}  // namespace telvo::tool
