#!/bin/sh
# Builds and runs the whole test suite: the example, whose build is installed and checked as a
# host uses it; natively with AddressSanitizer and UndefinedBehaviorSanitizer, the Release builds
# with clang and with g++, then the x64 and the x86 Windows DLL and their tests under Wine; then
# the concurrency test under ThreadSanitizer and a bounded run of every fuzz target. Every build
# treats warnings as errors.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# CMAKE_BUILD_PARALLEL_LEVEL, when set, bounds the builds and the tests alike.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CMAKE_BUILD_PARALLEL_LEVEL="$jobs"
export CTEST_PARALLEL_LEVEL="$jobs"
scripts/run-example.sh >/dev/null
cmake -DBUILD_DIR=build/tool -DWORK=build/tool/install-test -P tests/install/install_test.cmake
cmake --workflow --preset native-asan
cmake --workflow --preset release-clang
cmake --workflow --preset release-gcc
cmake --workflow --preset mingw
cmake --workflow --preset mingw32
cmake --workflow --preset tsan
FUZZ_SECONDS="${FUZZ_SECONDS:-60}" scripts/fuzz-smoke.sh
