#!/bin/sh
# Builds the library and telvo-css, and imports the bundled style sheet into readable records.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc)" --target telvo-css
build/native/bin/telvo-css import examples/sample.css
