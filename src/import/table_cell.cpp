#include <array>

#include "import/style_mapping.h"

namespace telvo::import {

void mapTableCell(StyleMapping& style) {
    std::array<std::byte, hostformat::extblock::table::size - hostformat::extblock::keyword::size>
        payload{};
    style.appendBytes(payload);
}

}  // namespace telvo::import
