#!/bin/sh
# Builds the libFuzzer targets (preset fuzz) and runs every target at the same time for
# FUZZ_SECONDS seconds (default 60), starting from the project's seeds. Fails on any finding:
# a crash, a sanitizer report, a broken invariant, a leak, a timeout or running out of memory.
# The reproducer is left in build/rel-fuzz/fuzz-work/<target>-crash-*.
set -eu
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
build=build/rel-fuzz
work=$build/fuzz-work
targets="import_ansi import_utf16 export_block export_structured diagnostics"

scripts/install-deps.sh

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

rm -rf "$work"
mkdir -p "$work"
"$build/bin/fuzz_seed_documents" "$work/seeds-export" fuzz/corpus/import_ansi/*.css

for target in $targets; do
    case $target in
        import_*) seeds=fuzz/corpus/$target; dictionary=-dict=fuzz/css.dict ;;
        diagnostics) seeds=fuzz/corpus/import_ansi; dictionary=-dict=fuzz/css.dict ;;
        *) seeds=$work/seeds-export; dictionary= ;;
    esac
    mkdir -p "$work/$target"
    # New inputs go to the work folder; the committed seeds stay as they are.
    "$build/bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$work/$target-" $dictionary \
        "$work/$target" "$seeds" >"$work/$target.log" 2>&1 &
    echo $! >"$work/$target.pid"
done

failed=0
for target in $targets; do
    if wait "$(cat "$work/$target.pid")"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log")
        units=$(find "$work/$target" -type f | wc -l)
        echo "fuzz_$target: $runs executions in ${seconds} s, $units new inputs, no finding"
    else
        echo "fuzz_$target: FINDING (log: $work/$target.log)"
        tail -n 40 "$work/$target.log"
        failed=1
    fi
done
exit $failed
