#!/usr/bin/env bash
# The import's speed and memory on real and generated style sheets, in one run, on
# byte-identical files, beside lightningcss and a loop over the bytes. Fetches pinned npm
# packages into a work folder (never into the source tree), builds a ~10 MB and a ~100 MB sheet
# by concatenating the real sheets, writes the generated sheets of 1 MB and 10 MB (write_sheet),
# and prints:
#   - a table of median MB/s (10^6 bytes a second, one thread, in process): the import, lightningcss,
#     the byte loop, their ratios and the import's result hash;
#   - the import beside the byte loop for six further real sheets (bench/real_sheets.sh);
#   - the 10 MB / 1 MB time ratio of the generated sheets and the 100 MB / 10 MB one of the
#     concatenations, as fractions of linear;
#   - the peak memory of the 100 MB import;
#   - the resident memory of a host before its first import and after each of five freed imports
#     of the generated 10 MB sheet (import_resident), when built;
#   - the export of 65 535 styles into memory and into a file (export_benchmark), when built.
# Pin it to one core for steadier times: taskset -c N bench/compare.sh
#
# usage: bench/compare.sh [build-dir] [work-dir]
#   build-dir  a native build with the benchmarks (default build/native)
#   work-dir   where the packages and sheets go (default build-dir/compare)
set -euo pipefail

if (($# > 2)); then
    echo "usage: bench/compare.sh [build-dir] [work-dir]" >&2
    exit 2
fi
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(cd "${1:-$source_dir/build/native}" && pwd)
work_dir=${2:-$build_dir/compare}
bin=$build_dir/bin
for program in import_throughput write_sheet; do
    if [[ ! -x $bin/$program ]]; then
        echo "no $bin/$program: build the native preset first" >&2
        exit 2
    fi
done

lightningcss_version=1.30.2

mkdir -p "$work_dir"
cd "$work_dir"
source "$source_dir/bench/real_sheets.sh"
real_files=()
for name in "${real_sheet_names[@]}"; do
    real_files+=("$name.css")
done
if [[ ! -d node_modules/lightningcss ]]; then
    npm install --silent --no-save --no-audit --no-fund "lightningcss@$lightningcss_version" >/dev/null
fi

# The concatenations repeat the four sheets whole, each ending in a line feed.
concatenate() {
    local target=$1 out=$2
    : >"$out.part"
    while (($(stat -c %s "$out.part") < target)); do
        for file in "${real_files[@]}"; do
            cat "$file" >>"$out.part"
            [[ $(tail -c 1 "$file") == "" ]] || echo >>"$out.part"
        done
    done
    mv "$out.part" "$out"
}
[[ -f concat-10mb.css ]] || concatenate 10000000 concat-10mb.css
[[ -f concat-100mb.css ]] || concatenate 100000000 concat-100mb.css
# The generated sheets are written again whenever write_sheet is newer than they are.
[[ gen-1mb.css -nt $bin/write_sheet ]] || "$bin/write_sheet" 1000000 gen-1mb.css
[[ gen-10mb.css -nt $bin/write_sheet ]] || "$bin/write_sheet" 10000000 gen-10mb.css
files=("${real_files[@]}" concat-10mb.css concat-100mb.css gen-1mb.css gen-10mb.css)

fetch_sheets "${more_real_sheets[@]}" "${more_timed_sheets[@]}"
more_files=()
for name in "${fetched_sheet_names[@]}"; do
    more_files+=("$name.css")
done

"$bin/import_throughput" "${files[@]}" >ours.tsv
"$bin/import_throughput" "${more_files[@]}" >more.tsv
LIGHTNINGCSS_DIR=$work_dir/node_modules node "$source_dir/bench/lightningcss_throughput.mjs" \
    "${files[@]}" >lightningcss.tsv
"$bin/import_throughput" --peak concat-100mb.css >peak.tsv
if [[ -x $bin/import_resident ]]; then
    "$bin/import_resident" gen-10mb.css 5 >resident.tsv
else
    : >resident.tsv
fi
if [[ -x $bin/export_benchmark ]]; then
    "$bin/export_benchmark" --benchmark_filter='/65535$' --benchmark_format=csv \
        2>/dev/null >export.csv
else
    : >export.csv
fi

module_source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build_dir/CMakeCache.txt")
revision=$(git -C "$module_source" describe --always --dirty 2>/dev/null || echo unknown)
echo
echo "machine: $(lscpu | sed -n 's/^Model name: *//p'), $(getconf _NPROCESSORS_ONLN) cores;" \
    "load average $(cut -d ' ' -f 1-3 /proc/loadavg); $(date -u '+%F %H:%M UTC')"
echo "build: $build_dir ($revision); affinity: cores $(taskset -pc $$ | sed 's/.*: //')"
echo
printf '%-22s %11s %9s %9s %9s %8s %9s %8s  %s\n' file bytes records "ours MB/s" "lc MB/s" \
    "ours/lc" "loop MB/s" "ours/loop" "result hash"
join -t $'\t' <(sort ours.tsv) <(sort lightningcss.tsv) |
    awk -F '\t' -v order="${files[*]}" '
        BEGIN { n = split(order, names, " "); for (i = 1; i <= n; ++i) rank[names[i]] = i }
        { print rank[$1] "\t" $0 }' |
    sort -t $'\t' -k1,1n | cut -f 2- |
    awk -F '\t' '{ printf "%-22s %11d %9d %9.1f %9.1f %7.1fx %9.1f %8.2fx  %s\n",
                   $1, $2, $3, $4, $8, $4 / $8, $5, $4 / $5, $6 }'
echo
echo "further real sheets, the import beside the byte loop:"
awk -F '\t' '{ printf "%-22s %11d %9d %9.1f %9.1f %8.2fx  %s\n", $1, $2, $3, $4, $5, $4 / $5, $6 }' \
    more.tsv
echo
awk -F '\t' '
    function ratio(what, small, large) {
        t = (bytes[large] / speed[large]) / (bytes[small] / speed[small])
        b = bytes[large] / bytes[small]
        printf "%s time: %.3f (linear: %.3f, so %.3f of linear)\n", what, t, b, t / b
    }
    { bytes[$1] = $2; speed[$1] = $4 }
    END { ratio("generated 10 MB / 1 MB", "gen-1mb.css", "gen-10mb.css")
          ratio("concatenated 100 MB / 10 MB", "concat-10mb.css", "concat-100mb.css") }
' ours.tsv
awk -F '\t' '{
    printf "peak resident memory of the 100 MB import: %.0f MB for %.0f MB of text and %.0f MB of result (%.2f of their sum)\n",
           $5 / 1e6, $2 / 1e6, $4 / 1e6, $5 / ($2 + $4) }' peak.tsv
if [[ -s resident.tsv ]]; then
    echo
    echo "resident memory of a host importing gen-10mb.css, each import freed with its text (MiB):"
    awk -F '\t' '{ printf "  %-9s resident %7.2f  anonymous %7.2f  resident over before %+7.2f  anonymous over before %+7.2f\n",
                          $1, $2 / 1048576, $3 / 1048576, $4 / 1048576, $5 / 1048576 }' resident.tsv
fi
if [[ -s export.csv ]]; then
    echo
    # Google Benchmark's CSV: name, iterations, real_time, cpu_time, time_unit, bytes_per_second...
    awk -F ',' 'BEGIN { ms["ns"] = 1e-6; ms["us"] = 1e-3; ms["ms"] = 1; ms["s"] = 1e3 }
        $1 ~ /^"/ { gsub(/"/, "", $1)
                    printf "%-30s %9.2f ms  %7.1f MB/s\n", $1, $3 * ms[$5], $6 / 1e6 }' export.csv
fi
