#include <array>

#include "platform/platform.h"

namespace telvo::platform {
namespace {

// The default scheme Wine reports, by system colour index, as 0x00BBGGRR.
constexpr std::uint32_t rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return red | green << 8 | blue << 16;
}

constexpr std::array<std::uint32_t, 25> systemColors = {
    rgb(0xff, 0xff, 0xff),  // 0 scroll bar
    rgb(0x25, 0x6f, 0x95),  // 1 background
    rgb(0x32, 0x96, 0xfa),  // 2 active caption
    rgb(0x80, 0x80, 0x80),  // 3 inactive caption
    rgb(0xff, 0xff, 0xff),  // 4 menu
    rgb(0xff, 0xff, 0xff),  // 5 window
    rgb(0x9e, 0x9e, 0x9e),  // 6 window frame
    rgb(0x00, 0x00, 0x00),  // 7 menu text
    rgb(0x00, 0x00, 0x00),  // 8 window text
    rgb(0x00, 0x00, 0x00),  // 9 caption text
    rgb(0xff, 0xff, 0xff),  // 10 active border
    rgb(0xff, 0xff, 0xff),  // 11 inactive border
    rgb(0x80, 0x80, 0x80),  // 12 application workspace
    rgb(0x30, 0x96, 0xfa),  // 13 highlight
    rgb(0xff, 0xff, 0xff),  // 14 highlight text
    rgb(0xf5, 0xf5, 0xf5),  // 15 button face
    rgb(0xa6, 0xa6, 0xa6),  // 16 button shadow
    rgb(0xa6, 0xa6, 0xa6),  // 17 grey text
    rgb(0x00, 0x00, 0x00),  // 18 button text
    0,                      // 19 not in the scheme
    rgb(0xff, 0xff, 0xff),  // 20 button highlight
    rgb(0x6a, 0x6a, 0x6a),  // 21 3-D dark shadow
    rgb(0xe3, 0xe3, 0xe3),  // 22 3-D light
    rgb(0x00, 0x00, 0x00),  // 23 info text
    rgb(0xff, 0xff, 0xff),  // 24 info background
};

}  // namespace

CursorHandle showWaitCursor() {
    return nullptr;
}

void restoreCursor(CursorHandle) {}

int screenPixelsPerInch() {
    return 96;
}

std::uint32_t systemColor(int index) {
    return index >= 0 && static_cast<std::size_t>(index) < systemColors.size()
               ? systemColors[static_cast<std::size_t>(index)]
               : 0;
}

}  // namespace telvo::platform
