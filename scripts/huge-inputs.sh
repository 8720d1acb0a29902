#!/bin/sh
# Converts the largest inputs in an optimised native build and prints, for each, the code, the
# input and output sizes, the time of the conversion and the peak resident memory of the
# process (which includes the generated input). Style sheets of 25, 50 and 100 MB show how time
# and memory grow with the size. HUGE_SHEET_MB sets the largest sheet (default 100);
# HUGE_PRESET=mingw32 (or mingw) measures that Windows build under Wine instead, where a 32-bit
# process meets the end of its address space.
set -eu
cd "$(dirname "$0")/.."
largest=${HUGE_SHEET_MB:-100}
preset=${HUGE_PRESET:-native}
case $preset in
native)
    build=build/rel-native
    cmake --preset native -B "$build" >/dev/null
    ;;
mingw | mingw32)
    build=build/$preset
    cmake --preset "$preset" >/dev/null
    export WINEPREFIX="$PWD/$build/wineprefix"
    ;;
*)
    echo "HUGE_PRESET: native, mingw or mingw32" >&2
    exit 2
    ;;
esac
cmake --build "$build" --target telvo_huge_input -j "$(nproc)" >/dev/null
run() {
    if [ "$preset" = native ]; then
        "$build/bin/telvo_huge_input" "$@"
    else
        cmake/wine-run.sh "$build/bin/telvo_huge_input.exe" "$@"
    fi || echo "  (the conversion failed with the code above)"
}
run sheet $((largest / 4))
run sheet $((largest / 2))
run sheet "$largest"
run selector 60000
run selector 32766
run name 32766
run records 65535
