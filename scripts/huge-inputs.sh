#!/bin/sh
# Converts the largest inputs in an optimised native build and prints, for each, the code, the
# input and output sizes, the time of the conversion and the peak resident memory of the
# process (which includes the generated input). Style sheets of 25, 50 and 100 MB show how time
# and memory grow with the size. HUGE_SHEET_MB sets the largest sheet (default 100).
set -eu
cd "$(dirname "$0")/.."
largest=${HUGE_SHEET_MB:-100}
build=build/rel-native
cmake --preset native -B "$build" >/dev/null
cmake --build "$build" --target telvo_huge_input -j "$(nproc)" >/dev/null
run() {
    "$build/bin/telvo_huge_input" "$@" || echo "  (the conversion failed with the code above)"
}
run sheet $((largest / 4))
run sheet $((largest / 2))
run sheet "$largest"
run selector 60000
run selector 32766
run name 32766
run records 65535
