#!/usr/bin/env bash
# Measures what `telvo-css adapt` gains over seven real style sheets (pinned npm packages, fetched
# by bench/real_sheets.sh): for each sheet before and after adapt, the declarations the grammar
# reads, those the host keeps (the report's "kept"), the findings of the codes adapt works on and
# the records whose name starts with "}". Then times adapt of bootstrap: the whole process with
# hyperfine (the median of plain runs when hyperfine is missing), and adapt alone with
# adapt_throughput when the build has it. Prints Markdown, as docs/performance.md shows it.
#
# usage: bench/adapt-targets.sh [runs]
#   runs  timed runs of adapt on bootstrap (default 50)
# environment: NATIVE_BUILD (default build/native), WORK_DIR (default build/adapt-targets).
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-50}
bin=${NATIVE_BUILD:-$source_dir/build/native}/bin
tool=$bin/telvo-css
work_dir=${WORK_DIR:-$source_dir/build/adapt-targets}
[[ -x $tool ]] || {
    echo "adapt-targets: $tool is missing (build the native preset)" >&2
    exit 1
}

mkdir -p "$work_dir"
cd "$work_dir"
source "$source_dir/bench/real_sheets.sh"
fetch_sheets "${more_real_sheets[@]}"
names=(bootstrap bulma foundation-sites "${fetched_sheet_names[@]}")

# One line of counts, tab-separated, from the data the report page carries: declarations read,
# kept, findings of value-rejected, important-left, at-rule-skipped, unknown-property, records
# whose name starts with "}".
counts() {
    "$tool" report "$1" -o - 2>/dev/null | python3 -c '
import json, re, sys
page = sys.stdin.read()
data = json.loads(re.search(r"<script type=\"application/json\" id=\"report-data\">(.*?)</script>", page, re.S).group(1))
sheet = data["sheet"]
by_code = dict(sheet["findingsByCode"])
codes = ["value-rejected", "important-left", "at-rule-skipped", "unknown-property"]
row = [sheet["declarations"]["read"], sheet["declarations"]["kept"]] + [by_code.get(c, 0) for c in codes]
row.append(sum(1 for r in data["records"] if r["name"].startswith("}")))
print("\t".join(map(str, row)))'
}

echo "machine: $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) cores; $(date -I); $("$tool" --version | head -n 1)"
echo
echo "| sheet | read | kept | value-rejected | important-left | at-rule-skipped | unknown-property | names starting with \`}\` |"
echo "|---|---:|---:|---:|---:|---:|---:|---:|"
targets=()
for name in "${names[@]}"; do
    "$tool" adapt "$name.css" -o "$name.adapted.css" 2>/dev/null
    IFS=$'\t' read -r -a before <<<"$(counts "$name.css")"
    IFS=$'\t' read -r -a after <<<"$(counts "$name.adapted.css")"
    line="| ${name%-sites}"
    for i in "${!before[@]}"; do
        line+=" | ${before[i]} → ${after[i]}"
    done
    echo "$line |"
    case $name in
    bootstrap | bulma | tabler)
        targets+=("$(awk -v n="$name" -v kb="${before[1]}" -v ka="${after[1]}" \
            -v rb="${before[2]}" -v ra="${after[2]}" 'BEGIN {
                printf "%s: kept ×%.2f (target ≥ 2), value-rejected %+.1f %% (target ≤ −80 %%)",
                    n, ka / kb, 100 * (ra - rb) / rb }')")
        ;;
    esac
done
echo
printf '%s\n' "${targets[@]}"
echo

if command -v hyperfine >/dev/null; then
    hyperfine --style none --warmup 5 --runs "$runs" --export-markdown adapt-time.md \
        "$tool adapt bootstrap.css -o /dev/null" >/dev/null 2>&1
    tail -n 1 adapt-time.md | awk -F'|' '{ gsub(/ /, "", $3); printf "adapt of bootstrap: %s ms (mean ± σ, %s runs, hyperfine)\n", $3, '"$runs"' }'
else
    times=()
    for ((run = 0; run < runs; ++run)); do
        start=$(date +%s%N)
        "$tool" adapt bootstrap.css -o /dev/null 2>/dev/null
        end=$(date +%s%N)
        times+=("$(((end - start) / 1000))")
    done
    printf '%s\n' "${times[@]}" | sort -n | awk -v runs="$runs" '{ t[NR] = $1 }
        END { printf "adapt of bootstrap: %.1f ms (median of %d runs)\n", t[int((NR + 1) / 2)] / 1000, runs }'
fi
if [[ -x $bin/adapt_throughput ]]; then
    "$bin/adapt_throughput" bootstrap.css --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true 2>/dev/null |
        awk '$1 ~ /_median$/ { printf "adapt alone, the file read once: %s %s (median of 5 repetitions, adapt_throughput)\n", $2, $3 }'
fi
