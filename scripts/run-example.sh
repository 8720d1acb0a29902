#!/bin/sh
# Builds the library and telvo-css, imports the bundled style sheet into readable host records,
# then packs the bundled styles into a host document and exports it back to CSS.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh tool
cmake --preset tool >/dev/null
cmake --build --preset tool -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
tool=build/tool/bin/telvo-css
$tool import examples/sample.css
echo
$tool pack examples/styles.json -o build/tool/example-styles.blk
$tool export build/tool/example-styles.blk
