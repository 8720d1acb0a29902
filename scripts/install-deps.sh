#!/bin/sh
# Installs what the build and the tests need and the machine lacks (Debian packages).
set -eu
needed=""
for package in cmake g++ googletest libbenchmark-dev nlohmann-json3-dev libcli11-dev \
    g++-mingw-w64-x86-64-posix wine wine64 clang libclang-rt-14-dev help2man python3-jsonschema \
    chromium nodejs; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        needed="$needed $package"
    fi
done
# Some builds of nodejs bring npm along; Debian's does not.
if ! command -v npm >/dev/null 2>&1; then
    needed="$needed npm"
fi
if [ -n "$needed" ]; then
    echo "installing:$needed"
    sudo_cmd=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo_cmd=sudo
    fi
    $sudo_cmd apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q --no-install-recommends $needed
fi
