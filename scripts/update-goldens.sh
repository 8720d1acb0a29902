#!/usr/bin/env bash
# Takes the current output of the filter as the checked-in goldens, in one step: runs the ABI
# tests of a build and copies every golden a comparison found different (the tests write the
# actual files to <build>/tests/golden-actual/) over its file in tests/abi/golden/ — the readable
# goldens and the hashed ones (hashes.txt and the record digests beside it) alike — and rewrites
# the files the build derives from the tables (tools/derived-files). Review the change with
# `git diff tests/abi/golden docs include fuzz`. Any output change should be on purpose; this
# script records it.
#
# usage: scripts/update-goldens.sh [build-dir]   (default build/native; a mingw build works too)
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(cd "${1:-$source_dir/build/native}" && pwd)
actual_dir=$build_dir/tests/golden-actual
golden_dir=$source_dir/tests/abi/golden

# A cross build has no generator; the derived files come from a native build.
targets=$(cmake --build "$build_dir" --target help 2>/dev/null || true)
if [[ $targets == *update_derived_files* ]]; then
    cmake --build "$build_dir" --target update_derived_files
fi
cmake --build "$build_dir" --target telvo_abi_tests telvo17_css -j4
rm -rf "$actual_dir"
mkdir -p "$actual_dir"
# The comparisons fail while the goldens are out of date; what counts is what they wrote.
ctest --test-dir "$build_dir" -R '^abi$' >/dev/null 2>&1 || true

shopt -s nullglob
changed=0
for actual in "$actual_dir"/*; do
    name=$(basename "$actual")
    # The export texts of hashed cases are left for a diff; the goldens hold their hashes.
    if [[ $name == *.records.css ]]; then
        echo "the export of a hashed case differs; its text is beside the build: $actual"
        continue
    fi
    cp "$actual" "$golden_dir/$name"
    echo "updated tests/abi/golden/$name"
    changed=$((changed + 1))
done
if [[ $changed -eq 0 ]]; then
    echo "the goldens match the filter's output"
fi
