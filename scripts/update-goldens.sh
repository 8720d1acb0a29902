#!/usr/bin/env bash
# Takes the current output of the filter as the checked-in readable goldens: runs the ABI tests
# of a build and copies every golden text a comparison found different (the tests write them to
# <build>/tests/golden-actual/) over its file in tests/abi/golden/. Review the change with
# `git diff tests/abi/golden`. Any output change should be on purpose; this script records it.
#
# usage: scripts/update-goldens.sh [build-dir]   (default build/native; a mingw build works too)
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(cd "${1:-$source_dir/build/native}" && pwd)
actual_dir=$build_dir/tests/golden-actual
golden_dir=$source_dir/tests/abi/golden

cmake --build "$build_dir" --target telvo_abi_tests telvo17_css -j4
rm -rf "$actual_dir"
mkdir -p "$actual_dir"
# The comparisons fail while the goldens are out of date; what counts is what they wrote.
ctest --test-dir "$build_dir" -R '^abi$' >/dev/null 2>&1 || true

shopt -s nullglob
changed=0
for actual in "$actual_dir"/*; do
    name=$(basename "$actual")
    if [[ -f $golden_dir/$name ]]; then
        cp "$actual" "$golden_dir/$name"
        echo "updated tests/abi/golden/$name"
        changed=$((changed + 1))
    else
        echo "a hashed golden differs; its text is left beside the build for a diff: $actual"
    fi
done
if [[ $changed -eq 0 ]]; then
    echo "the goldens match the filter's output"
fi
