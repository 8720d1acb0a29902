#!/usr/bin/env bash
# The import of the Windows builds beside each other: import_throughput of the x64 (mingw) and
# the x86 (mingw32) build under Wine, one Wine session for both, and of the native build, in
# turn, ROUNDS times, on the generated 10 MB sheet and on bootstrap (as bench/real_sheets.sh
# pins it). Prints every run's MB/s and result hash, then for each file the median MB/s of each
# build, the x86 build's time over the x64 build's, and whether the three builds' result blocks
# are the same bytes. Pin it to one core for steadier times: taskset -c N bench/compare-builds.sh
#
# usage: bench/compare-builds.sh [-n] [-r rounds] [build-root]
#   -n          use the builds as they are; by default the presets native, mingw and mingw32 are
#               configured (with the benchmarks) and their import_throughput built, -j3
#   -r rounds   runs of each build on each file (default 3)
#   build-root  the folder of the three builds, native, mingw and mingw32 (default build/);
#               the sheets and the Wine prefix go into build-root/compare-builds
set -euo pipefail

usage() {
    echo "usage: bench/compare-builds.sh [-n] [-r rounds] [build-root]" >&2
    exit 2
}
build=yes
rounds=3
while getopts "nr:" option; do
    case $option in
    n) build=no ;;
    r) rounds=$OPTARG ;;
    *) usage ;;
    esac
done
shift $((OPTIND - 1))
(($# <= 1)) || usage
[[ $rounds =~ ^[1-9][0-9]?$ ]] || usage

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_root=${1:-$source_dir/build}
mkdir -p "$build_root"
build_root=$(cd "$build_root" && pwd)
builds=(native mingw mingw32)
declare -A label=([native]=native [mingw]=x64 [mingw32]=x86)
declare -A program=([native]=import_throughput [mingw]=import_throughput.exe
    [mingw32]=import_throughput.exe)

if [[ $build == yes ]]; then
    for preset in "${builds[@]}"; do
        echo "building $preset" >&2
        cmake --preset "$preset" -S "$source_dir" -B "$build_root/$preset" \
            -DTELVO_BUILD_BENCHMARKS=ON >/dev/null
        cmake --build "$build_root/$preset" -j3 --target import_throughput >/dev/null
    done
    cmake --build "$build_root/native" -j3 --target write_sheet >/dev/null
fi
for preset in "${builds[@]}"; do
    if [[ ! -x $build_root/$preset/bin/${program[$preset]} ]]; then
        echo "no $build_root/$preset/bin/${program[$preset]}: build it, or leave out -n" >&2
        exit 2
    fi
done
if [[ ! -x $build_root/native/bin/write_sheet ]]; then
    echo "no $build_root/native/bin/write_sheet: build it, or leave out -n" >&2
    exit 2
fi

work_dir=$build_root/compare-builds
mkdir -p "$work_dir"
cd "$work_dir"
source "$source_dir/bench/real_sheets.sh"
[[ gen-10mb.css -nt $build_root/native/bin/write_sheet ]] ||
    "$build_root/native/bin/write_sheet" 10000000 gen-10mb.css
# Relative names: the Windows programs read them from the folder Wine starts them in.
files=(gen-10mb.css bootstrap.css)

export WINEPREFIX=$work_dir/wineprefix
"$source_dir/cmake/wine-session.sh" start
trap '"$source_dir/cmake/wine-session.sh" stop >/dev/null 2>&1' EXIT

run() {
    local preset=$1 path=$build_root/$1/bin/${program[$1]}
    if [[ $preset == native ]]; then
        "$path" "${files[@]}"
    else
        "$source_dir/cmake/wine-run.sh" "$path" "${files[@]}" | tr -d '\r'
    fi
}

: >runs.tsv
echo "run: build file bytes records MB/s byte-loop-MB/s result-hash"
for ((round = 1; round <= rounds; ++round)); do
    for preset in mingw mingw32 native; do
        run "$preset" | sed "s/^/${label[$preset]}\t$round\t/" | tee -a runs.tsv |
            awk -F '\t' '{ printf "round %d: %-6s %-14s %10d %7d %8.1f %8.1f  %s\n",
                                  $2, $1, $3, $4, $5, $6, $7, $8 }'
    done
done

# The middle of a build's runs on a file; the median of an even count is the lower middle.
median() {
    awk -F '\t' -v build="$1" -v file="$2" '$1 == build && $3 == file { print $6 }' runs.tsv |
        sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
hashes() {
    awk -F '\t' -v file="$1" '$3 == file { print $8 }' runs.tsv | sort -u | wc -l
}

echo
echo "machine: $(lscpu | sed -n 's/^Model name: *//p'), $(getconf _NPROCESSORS_ONLN) cores;" \
    "load average $(cut -d ' ' -f 1-3 /proc/loadavg); $(date -u '+%F %H:%M UTC');" \
    "$(wine --version)"
echo "affinity: cores $(taskset -pc $$ | sed 's/.*: //'); median of $rounds runs each"
printf '%-14s %12s %10s %10s %14s  %s\n' file "native MB/s" "x64 MB/s" "x86 MB/s" \
    "x86/x64 time" "result blocks"
for file in "${files[@]}"; do
    native=$(median native "$file")
    x64=$(median x64 "$file")
    x86=$(median x86 "$file")
    if (($(hashes "$file") == 1)); then
        same="the same bytes in all three builds"
    else
        same="DIFFERENT: $(awk -F '\t' -v file="$file" '$3 == file && !seen[$1]++ {
                                 printf "%s %s ", $1, $8 }' runs.tsv)"
    fi
    awk -v file="$file" -v native="$native" -v x64="$x64" -v x86="$x86" -v same="$same" \
        'BEGIN { printf "%-14s %12.1f %10.1f %10.1f %13.2fx  %s\n",
                        file, native, x64, x86, x64 / x86, same }'
done
