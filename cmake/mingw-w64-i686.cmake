# Cross build of the Windows x86 (32-bit) DLL with mingw-w64 (posix thread model); tests run
# under 32-bit Wine.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(TELVO_MINGW_PREFIX i686-w64-mingw32)

# Floating point in SSE2 registers, as on x64: the x87 unit keeps intermediates in 80 bits,
# which can round a length's twips or an exported number differently. Every object of the
# build, the test framework's included, is compiled so.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
