#!/usr/bin/env bash
# Compares the import with lightningcss on real style sheets, in one run, on byte-identical
# files. Fetches pinned npm packages into a work folder (never into the source tree), builds a
# ~10 MB and a ~100 MB sheet by concatenating their style sheets, and prints a table of median
# MB/s (10^6 bytes a second, one thread, in process) with the ratios, the 100 MB / 10 MB time
# ratio and the peak memory of the 100 MB import.
#
# usage: bench/compare.sh [build-dir] [work-dir]
#   build-dir  a native build with the benchmarks (default build/native)
#   work-dir   where the packages and sheets go (default build-dir/compare)
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(cd "${1:-$source_dir/build/native}" && pwd)
work_dir=${2:-$build_dir/compare}
throughput=$build_dir/bin/import_throughput
if [[ ! -x $throughput ]]; then
    echo "no $throughput: build the native preset first" >&2
    exit 2
fi

lightningcss_version=1.30.2

mkdir -p "$work_dir"
cd "$work_dir"
source "$source_dir/bench/real_sheets.sh"
files=()
for name in "${real_sheet_names[@]}"; do
    files+=("$name.css")
done
if [[ ! -d node_modules/lightningcss ]]; then
    npm install --silent --no-save --no-audit --no-fund "lightningcss@$lightningcss_version" >/dev/null
fi

# The concatenations repeat the four sheets whole, each ending in a line feed.
concatenate() {
    local target=$1 out=$2
    : >"$out"
    while (($(stat -c %s "$out") < target)); do
        for file in "${files[@]}"; do
            cat "$file" >>"$out"
            [[ $(tail -c 1 "$file") == "" ]] || echo >>"$out"
        done
    done
}
[[ -f concat-10mb.css ]] || concatenate 10000000 concat-10mb.css
[[ -f concat-100mb.css ]] || concatenate 100000000 concat-100mb.css
files+=(concat-10mb.css concat-100mb.css)

"$throughput" "${files[@]}" >ours.tsv
LIGHTNINGCSS_DIR=$work_dir/node_modules node "$source_dir/bench/lightningcss_throughput.mjs" \
    "${files[@]}" >lightningcss.tsv
"$throughput" --peak concat-100mb.css >peak.tsv

echo
echo "machine: $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) cores; $(date -I)"
echo
printf '%-22s %12s %9s %10s %13s %9s %13s %9s\n' file bytes records "ours MB/s" \
    "lightningcss" "ours/lc" "byte loop" "ours/loop"
join -t $'\t' <(sort ours.tsv) <(sort lightningcss.tsv) | sort -t $'\t' -k2,2n |
    awk -F '\t' '{ printf "%-22s %12d %9d %10.1f %13.1f %8.1fx %13.1f %8.2fx\n",
                   $1, $2, $3, $4, $8, $4 / $8, $5, $4 / $5 }'
awk -F '\t' '
    FNR == NR { if ($1 == "concat-10mb.css") { b10 = $2; s10 = $2 / $4 }
                if ($1 == "concat-100mb.css") { b100 = $2; s100 = $2 / $4 } next }
    { printf "\n100 MB / 10 MB time: %.3f (linear: %.3f, so %.3f of linear)\n",
             s100 / s10, b100 / b10, (s100 / s10) / (b100 / b10)
      printf "peak resident memory of the 100 MB import: %.0f MB for %.0f MB of text and %.0f MB of result (%.2f of their sum)\n",
             $5 / 1e6, $2 / 1e6, $4 / 1e6, $5 / ($2 + $4) }
' ours.tsv peak.tsv
