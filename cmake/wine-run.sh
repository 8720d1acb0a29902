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
if command -v wine >/dev/null 2>&1; then
    exec wine "$exe" "$@"
fi
exec /usr/lib/wine/wine64 "$exe" "$@"
