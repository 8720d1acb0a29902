/*
 * Answers cursor, screen density and colour requests through the Win32 user interface.
 * showWaitCursor returns the cursor it replaced, which the caller hands to restoreCursor
 * afterwards.
 */
#include <windows.h>

#include "platform/platform.h"

namespace telvo::platform {

CursorHandle showWaitCursor() {
    return ::SetCursor(::LoadCursorA(nullptr, MAKEINTRESOURCEA(32514)));
}

void restoreCursor(CursorHandle previous) {
    ::SetCursor(static_cast<HCURSOR>(previous));
}

int screenPixelsPerInch() {
    HDC screen = ::GetDC(nullptr);
    const int density = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    return density;
}

std::uint32_t systemColor(int index) {
    return ::GetSysColor(index);
}

}  // namespace telvo::platform
