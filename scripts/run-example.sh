#!/bin/sh
# Builds the library and runs the example host on the bundled style sheet.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc)" --target host_example
build/native/bin/host_example examples/sample.css build/native/sample-out.css
