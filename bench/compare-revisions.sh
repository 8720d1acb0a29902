#!/usr/bin/env bash
# Compares the import of two revisions of the project on the sheets of bench/compare.sh: builds
# each revision's module and import_throughput in a worktree of its own, then runs the two in
# turn, ROUNDS times, and prints MB/s and result hashes for each run, and the instructions of
# one import of every file (valgrind's callgrind, which counts the same on a busy machine).
# Used to show that a change leaves the import's speed as it was.
#
# usage: bench/compare-revisions.sh REV_A REV_B [rounds]
#   The sheets must be in build/native/compare (run bench/compare.sh once first).
set -euo pipefail

if (($# < 2)); then
    echo "usage: bench/compare-revisions.sh REV_A REV_B [rounds]" >&2
    exit 2
fi
source_dir=$(cd "$(dirname "$0")/.." && pwd)
sheets_dir=$source_dir/build/native/compare
rounds=${3:-3}
files=(foundation-sites.css bootstrap.css semantic-ui-css.css bulma.css concat-10mb.css gen-1mb.css
    gen-10mb.css)
for file in "${files[@]}"; do
    if [[ ! -f $sheets_dir/$file ]]; then
        echo "no $sheets_dir/$file: run bench/compare.sh first" >&2
        exit 2
    fi
done

declare -A tools
for revision in "$1" "$2"; do
    commit=$(git -C "$source_dir" rev-parse --short "$revision^{commit}")
    tree=$source_dir/build/revisions/$commit
    if [[ ! -d $tree ]]; then
        git -C "$source_dir" worktree add --detach "$tree" "$commit" >/dev/null
    fi
    cmake -S "$tree" -B "$tree/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$tree/build" -j "$(nproc)" --target import_throughput telvo17_css >/dev/null
    tools[$revision]=$tree/build/bin/import_throughput
done

cd "$sheets_dir"
echo "file bytes records MB/s byte-loop-MB/s hash, per run"
for ((round = 1; round <= rounds; ++round)); do
    for revision in "$1" "$2"; do
        "${tools[$revision]}" "${files[@]}" | sed "s/^/$revision round $round: /"
    done
done
echo "instructions of one import (file read included)"
for revision in "$1" "$2"; do
    for file in "${files[@]}"; do
        count=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null \
            "${tools[$revision]}" --peak "$file" 2>&1 | sed -n 's/.*Collected : //p')
        echo "$revision $file $count"
    done
done
