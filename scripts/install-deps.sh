#!/bin/sh
# Installs the Debian packages that the machine lacks for the groups named (all groups when
# none is named):
#   tool   the native build of the library and telvo-css, with its manual page
#   tests  the native tests and benchmarks, the JSON Schema check and the browser tests
#   cross  the x64 and x86 Windows DLLs built with mingw-w64 and tested under 64- and 32-bit Wine
#   clang  the clang builds: Release and the fuzz targets
set -eu
groups=${*:-tool tests cross clang}
packages=""
for group in $groups; do
    case $group in
        tool) packages="$packages cmake g++ libcli11-dev nlohmann-json3-dev help2man" ;;
        tests)
            packages="$packages libgtest-dev libbenchmark-dev pkg-config python3-jsonschema"
            packages="$packages chromium nodejs poppler-utils hyperfine"
            ;;
        cross)
            packages="$packages googletest g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix"
            packages="$packages wine wine64 wine32:i386"
            ;;
        clang) packages="$packages clang libclang-rt-14-dev" ;;
        *)
            echo "usage: $0 [tool|tests|cross|clang]..." >&2
            exit 2
            ;;
    esac
done
sudo_cmd=""
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=sudo
fi
updated=false
# 32-bit Wine is a package of Debian's i386 architecture.
case " $packages " in
*" wine32:i386 "*)
    if [ "$(dpkg --print-architecture)" = amd64 ] &&
        ! dpkg --print-foreign-architectures | grep -qx i386; then
        echo "adding the i386 architecture"
        $sudo_cmd dpkg --add-architecture i386
        $sudo_cmd apt-get update -q
        updated=true
    fi
    ;;
esac
needed=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        needed="$needed $package"
    fi
done
# Some builds of nodejs bring npm along; Debian's does not.
case " $packages " in
*" nodejs "*)
    if ! command -v npm >/dev/null 2>&1; then
        needed="$needed npm"
    fi
    ;;
esac
if [ -n "$needed" ]; then
    echo "installing:$needed"
    if [ "$updated" = false ]; then
        $sudo_cmd apt-get update -q
    fi
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q --no-install-recommends $needed
fi
