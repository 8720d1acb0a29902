# Included by the mingw-w64 toolchain files, which set CMAKE_SYSTEM_PROCESSOR and
# TELVO_MINGW_PREFIX (the target triple) first: the posix thread model's compilers, the
# target's root under /usr, and Wine as the tests' emulator.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${TELVO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TELVO_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TELVO_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TELVO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)

include(${CMAKE_CURRENT_LIST_DIR}/debian-cross-packages.cmake)
