#!/bin/sh
# Runs a Windows executable under Wine with a prefix of its own beside the build tree.
# Used as the cross build's test emulator.
set -e
exe=$1
shift
: "${WINEPREFIX:=$(cd "$(dirname "$exe")/.." && pwd)/wineprefix}"
export WINEPREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# The prefix is Wine's default, a 64-bit one that runs 32-bit programs too (WoW64), so that
# the x64 and the x86 build run alike. Debian's 32-bit loader hands 64-bit programs on to the
# 64-bit one; without 32-bit Wine only x64 programs run.
if command -v wine >/dev/null 2>&1; then
    exec wine "$exe" "$@"
fi
if [ -x /usr/lib/wine/wine ]; then
    exec /usr/lib/wine/wine "$exe" "$@"
fi
exec /usr/lib/wine/wine64 "$exe" "$@"
