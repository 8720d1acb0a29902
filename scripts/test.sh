#!/bin/sh
# Builds and runs the whole test suite: natively with AddressSanitizer and
# UndefinedBehaviorSanitizer, then the x64 and the x86 Windows DLL and their tests under Wine;
# then the concurrency test under ThreadSanitizer and a bounded run of every fuzz target.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
export CMAKE_BUILD_PARALLEL_LEVEL="$jobs"
export CTEST_PARALLEL_LEVEL="$jobs"
cmake --workflow --preset native-asan
cmake --workflow --preset mingw
cmake --workflow --preset mingw32
cmake --workflow --preset tsan
FUZZ_SECONDS="${FUZZ_SECONDS:-60}" scripts/fuzz-smoke.sh
