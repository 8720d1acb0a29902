#!/bin/sh
# Builds the libFuzzer targets (preset fuzz) and runs them all at the same time for FUZZ_SECONDS
# seconds (default 60): every target on inputs of up to 4 096 bytes from the project's seeds, and
# besides on inputs of up to 64 KiB, the two import targets on inputs of up to 1 MiB too, each
# from a generated seed of about that size. Fails on any finding: a crash, a
# sanitizer report, a broken invariant, a leak, a timeout or running out of memory. The
# reproducer is left in build/rel-fuzz/fuzz-work/<run>-crash-*.
set -eu
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
build=build/rel-fuzz
work=$build/fuzz-work
# <target>:<largest input>; 0 lets libFuzzer choose from the seeds (4 096 bytes for these). The
# observed import of fuzz_diagnostics takes over ten seconds for one input of 1 MiB under the
# sanitizers, the run's limit, so its largest inputs are 64 KiB.
runs="import_ansi:0 import_utf16:0 export_block:0 export_structured:0 diagnostics:0
import_ansi:65536 import_utf16:65536 diagnostics:65536 export_block:65536 export_structured:65536
import_ansi:1048576 import_utf16:1048576"

scripts/install-deps.sh tool clang

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

rm -rf "$work"
mkdir -p "$work"
"$build/bin/fuzz_seed_documents" "$work/seeds-export" fuzz/corpus/import_ansi/*.css
for size in 65536 1048576; do
    "$build/bin/fuzz_seed_documents" --sized "$work/seeds-$size" "$size"
done

# The name of a run in the work folder: the target, and the largest input when it is given.
run_name() {
    case ${1#*:} in
        0) echo "${1%:*}" ;;
        *) echo "${1%:*}-${1#*:}" ;;
    esac
}

for run in $runs; do
    target=${run%:*}
    size=${run#*:}
    name=$(run_name "$run")
    case $target in
        import_*) seeds=fuzz/corpus/$target; dictionary=-dict=fuzz/css.dict; sized="$target.*" ;;
        diagnostics) seeds=fuzz/corpus/import_ansi; dictionary=-dict=fuzz/css.dict; sized=import_ansi.css ;;
        *) seeds=$work/seeds-export; dictionary=; sized=export.bin ;;
    esac
    limits=
    if [ "$size" != 0 ]; then
        # The generated seed starts the run at its size; len_control=0 lets mutations use the
        # whole length at once instead of growing inputs slowly from the small seeds.
        mkdir -p "$work/$name-seed"
        # shellcheck disable=SC2086
        cp "$work/seeds-$size"/$sized "$work/$name-seed/"
        seeds="$seeds $work/$name-seed"
        limits="-max_len=$size -len_control=0"
    fi
    mkdir -p "$work/$name"
    # New inputs go to the work folder; the committed seeds stay as they are.
    # shellcheck disable=SC2086
    "$build/bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$work/$name-" $dictionary $limits \
        "$work/$name" $seeds >"$work/$name.log" 2>&1 &
    echo $! >"$work/$name.pid"
done

failed=0
for run in $runs; do
    name=$(run_name "$run")
    size=${run#*:}
    if [ "$size" = 0 ]; then
        size=4096
    fi
    if wait "$(cat "$work/$name.pid")"; then
        executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name.log")
        units=$(find "$work/$name" -type f | wc -l)
        echo "fuzz_${run%:*}, inputs up to $size bytes: $executions executions in $seconds s, $units new inputs, no finding"
    else
        echo "fuzz_${run%:*}, inputs up to $size bytes: FINDING (log: $work/$name.log)"
        tail -n 40 "$work/$name.log"
        failed=1
    fi
done
exit $failed
