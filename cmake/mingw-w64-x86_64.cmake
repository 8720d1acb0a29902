# Cross build of the Windows x64 DLL with mingw-w64 (posix thread model); tests run under Wine.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TELVO_MINGW_PREFIX x86_64-w64-mingw32)

include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
