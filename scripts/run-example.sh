#!/bin/sh
# Builds the library and telvo-css, imports the bundled style sheet into readable host records,
# then packs the bundled styles into a host document and exports it back to CSS.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc)" --target telvo-css
tool=build/native/bin/telvo-css
$tool import examples/sample.css
echo
$tool pack examples/styles.json -o build/native/example-styles.blk
$tool export build/native/example-styles.blk
