#!/bin/sh
# Installs the Debian packages that the machine lacks for the groups named (all groups when
# none is named):
#   tool   the native build of the library and telvo-css
#   tests  the native tests and benchmarks
#   cross  the Windows DLL built with mingw-w64 and tested under Wine
#   clang  the clang builds: Release and the fuzz targets
set -eu
groups=${*:-tool tests cross clang}
packages=""
for group in $groups; do
    case $group in
        tool) packages="$packages cmake g++ libcli11-dev nlohmann-json3-dev" ;;
        tests) packages="$packages libgtest-dev libbenchmark-dev pkg-config" ;;
        cross) packages="$packages googletest g++-mingw-w64-x86-64-posix wine wine64" ;;
        clang) packages="$packages clang libclang-rt-14-dev" ;;
        *)
            echo "usage: $0 [tool|tests|cross|clang]..." >&2
            exit 2
            ;;
    esac
done
needed=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        needed="$needed $package"
    fi
done
if [ -n "$needed" ]; then
    echo "installing:$needed"
    sudo_cmd=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo_cmd=sudo
    fi
    $sudo_cmd apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q --no-install-recommends $needed
fi
